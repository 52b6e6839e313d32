#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the tool bar pictures and the application icon with ImageMagick. Each picture is
# drawn at 4x on a 96 x 96 grid and reduced to 24 x 24 and 48 x 48, so edges stay clean.
# Run by hand after changing a drawing; the PNG files it writes are kept in the repository.
# They are 8 bits a channel: the program reads them as it starts, and 16-bit files cost
# twice the decoding and a conversion for nothing a screen shows.
set -euo pipefail
cd "$(dirname "$0")"

draw() { # name, then -draw arguments
  local name=$1; shift
  convert -size 96x96 xc:none -strokewidth 6 "$@" /tmp/vekss-icon-$$.png
  convert /tmp/vekss-icon-$$.png -filter Box -resize 24x24 "PNG32:toolbar/$name.png"
  convert /tmp/vekss-icon-$$.png -filter Box -resize 48x48 "PNG32:toolbar/$name@2x.png"
  rm -f /tmp/vekss-icon-$$.png
}

ink='#303848'

# 0 open: a folder.
draw 0 -stroke "$ink" -fill '#f2c94c' -draw 'path "M 8,24 L 36,24 L 44,32 L 88,32 L 88,80 L 8,80 Z"' \
  -fill '#f8dd7e' -draw 'path "M 8,80 L 20,44 L 94,44 L 84,80 Z"'
# 1 export: a photo with an arrow leaving it.
draw 1 -stroke "$ink" -fill '#ffffff' -draw 'rectangle 8,16 64,72' \
  -fill '#7cc576' -stroke none -draw 'polygon 12,68 30,44 46,68' -fill '#8fd3ff' -draw 'circle 48,32 48,38' \
  -stroke '#2f80ed' -strokewidth 10 -draw 'line 52,60 82,60' -fill '#2f80ed' -stroke none \
  -draw 'polygon 76,44 94,60 76,76'
# 2 undo and 3 redo: a hooked arrow.
draw 2 -fill none -stroke '#2f80ed' -strokewidth 10 -draw 'path "M 30,40 L 60,40 A 22,22 0 0 1 60,84 L 36,84"' \
  -fill '#2f80ed' -stroke none -draw 'polygon 8,40 34,18 34,62'
draw 3 -fill none -stroke '#2f80ed' -strokewidth 10 -draw 'path "M 66,40 L 36,40 A 22,22 0 0 0 36,84 L 60,84"' \
  -fill '#2f80ed' -stroke none -draw 'polygon 88,40 62,18 62,62'
# 4 trimming: two crop corners around a dashed area.
draw 4 -fill none -stroke "$ink" -strokewidth 8 -draw 'polyline 24,4 24,72 92,72' -draw 'polyline 4,24 72,24 72,92' \
  -stroke '#eb5757' -strokewidth 4 -draw 'rectangle 32,32 64,64'
# 5 photo frame on: a wooden frame around a landscape.
draw 5 -stroke "$ink" -fill '#c98b4a' -draw 'rectangle 4,12 92,84' -fill '#8fd3ff' -draw 'rectangle 18,26 78,70' \
  -stroke none -fill '#7cc576' -draw 'polygon 18,70 40,46 58,70' -draw 'polygon 44,70 62,52 78,70'
# 6 profile: a card with a portrait and lines.
draw 6 -stroke "$ink" -fill '#ffffff' -draw 'roundrectangle 4,14 92,82 8,8' \
  -fill '#f2c94c' -draw 'circle 28,40 28,50' -draw 'path "M 12,74 A 16,14 0 0 1 44,74 Z"' \
  -strokewidth 6 -draw 'line 54,34 82,34' -draw 'line 54,50 82,50' -draw 'line 54,66 74,66'
# 7 context help: an arrow with a question mark.
draw 7 -stroke "$ink" -strokewidth 4 -fill '#ffffff' -draw 'polygon 8,6 8,70 24,56 36,84 46,80 34,52 54,52' \
  -stroke none -fill '#2f80ed' -draw 'circle 72,46 72,70' -fill '#ffffff' -font DejaVu-Sans-Bold -pointsize 40 \
  -draw 'text 61,61 "?"'
# 8 version information: an "i" in a circle.
draw 8 -stroke none -fill '#2f80ed' -draw 'circle 48,48 48,90' -fill '#ffffff' -draw 'circle 48,26 48,33' \
  -draw 'roundrectangle 41,40 55,76 3,3'
# 9 photo frame off: the frame, crossed out.
draw 9 -stroke "$ink" -fill '#c98b4a' -draw 'rectangle 4,12 92,84' -fill '#8fd3ff' -draw 'rectangle 18,26 78,70' \
  -stroke '#eb5757' -strokewidth 12 -draw 'line 14,18 82,78' -draw 'line 82,18 14,78'
# 10 next capture: a photo with an arrow pointing on to the right.
draw 10 -stroke "$ink" -fill '#ffffff' -draw 'rectangle 4,20 60,76' \
  -fill '#7cc576' -stroke none -draw 'polygon 8,72 26,48 42,72' -fill '#8fd3ff' -draw 'circle 44,36 44,42' \
  -fill '#2f80ed' -stroke "$ink" -strokewidth 4 -draw 'polygon 56,30 92,48 56,66'
# 11 previous capture: the same photo, the arrow pointing back to the left.
draw 11 -stroke "$ink" -fill '#ffffff' -draw 'rectangle 36,20 92,76' \
  -fill '#7cc576' -stroke none -draw 'polygon 40,72 58,48 74,72' -fill '#8fd3ff' -draw 'circle 76,36 76,42' \
  -fill '#2f80ed' -stroke "$ink" -strokewidth 4 -draw 'polygon 40,30 4,48 40,66'

# The application icon: a fluffy ranch animal on grass.
app() { # size
  convert -size 384x384 xc:none \
    -fill '#6fbf5f' -draw 'roundrectangle 8,8 376,376 64,64' \
    -fill '#8fd3ff' -draw 'roundrectangle 8,8 376,200 64,64' -draw 'rectangle 8,120 376,200' \
    -fill '#ffffff' -stroke '#303848' -strokewidth 10 \
    -draw 'circle 130,200 130,260' -draw 'circle 200,170 200,235' -draw 'circle 270,200 270,260' \
    -draw 'circle 160,260 160,318' -draw 'circle 240,260 240,318' -stroke none \
    -draw 'circle 200,230 200,300' \
    -fill '#303848' -draw 'circle 172,220 172,234' -draw 'circle 228,220 228,234' \
    -fill '#f08080' -draw 'ellipse 200,260 22,12 0,360' \
    -filter Box -resize "$1x$1" "PNG32:$2"
}
app 48 app.png
app 256 vekssedit.png
# The icon at the sizes desktops look for in the hicolor theme.
mkdir -p icons
for size in 16 24 32 48 64 128 256; do
  app "$size" "icons/vekssedit-$size.png"
done
