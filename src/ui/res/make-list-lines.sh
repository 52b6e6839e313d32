#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the capture list's line decorations with ImageMagick: 131 for a line, 132 for the
# selected line, 224 x 64 each, placed at the right end of every 64-pixel line. They fade to
# white on the left so that the centred text above them stays readable.
# Run by hand after changing a drawing; the PNG files it writes are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"

line() { # name, sky colour, grass colour, fence colour, flower colour
  local name=$1 sky=$2 grass=$3 fence=$4 flower=$5 tmp=/tmp/vekss-line-$$.png
  convert -size 896x256 gradient:"white-$sky" \
    -fill "$grass" -stroke none -draw 'path "M 0,200 C 200,170 500,150 896,160 L 896,256 L 0,256 Z"' \
    -stroke "$fence" -strokewidth 10 \
    -draw 'line 380,150 896,150' -draw 'line 380,196 896,196' \
    -draw 'line 420,126 420,230' -draw 'line 560,126 560,230' \
    -draw 'line 700,126 700,230' -draw 'line 840,126 840,230' \
    -stroke none -fill "$flower" \
    -draw 'circle 470,226 470,236' -draw 'circle 630,232 630,242' -draw 'circle 780,224 780,234' \
    -fill white -draw 'circle 790,60 790,88' -draw 'circle 830,52 830,86' -draw 'circle 868,64 868,88' \
    "$tmp"
  # The left third fades into the line's white background.
  convert "$tmp" \( -size 256x896 gradient:black-white -rotate -90 \) \
    -compose CopyOpacity -composite -background white -compose Over -flatten \
    -filter Box -resize 224x64 -depth 8 -strip "list/$name.png"
  rm -f "$tmp"
}

line 131 '#d8ecf8' '#bfe3a0' '#c8a878' '#f4b8c8'
line 132 '#ffe6a8' '#9fd878' '#a87840' '#f07890'
