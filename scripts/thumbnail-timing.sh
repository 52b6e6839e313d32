#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long the capture browser takes, as a user sees it, to show its first screen of
# thumbnails on a folder of 2,000 captures: vekssedit is started on two cores with the folder's
# first file (so that the browser opens on the folder at once), the root window is captured as
# fast as `import` can, and the frames are read afterwards. A frame counts as the first screen
# when the list shows its lines and no thumbnail placeholder is left on it. Run once with an
# empty thumbnail cache (cold), then again with the cache the first run left (warm).
#
#   scripts/thumbnail-timing.sh [BUILD_DIR] [RUNS] [FOLDER]
#       (default: build, 3 runs, the folder the thumbnail benchmark writes)
# GRID=1 opens the browser in its grid; QT_SCALE_FACTOR passes on; SHOT=FILE keeps the last
# first-screen frame; VERBOSE=1 prints what each frame shows; KEEP=DIR keeps the last frames.
set -euo pipefail
build=${1:-build}
runs=${2:-3}
folder=${3:-${TMPDIR:-/tmp}/vekss-bench-thumbnails-v1}
program=$(readlink -f "$build/bin/vekssedit")
[ -x "$program" ] || { echo "thumbnail-timing: $program not built" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
  exec "$(dirname "$0")/on-private-x.sh" 1280x900x24 "$0" "$build" "$runs" "$folder"
fi
if [ ! -f "$folder/complete" ]; then
  echo "thumbnail-timing: writing the 2,000 captures (once) with the thumbnail benchmark"
  cmake --build "$build" --target vekss_bench >/dev/null
  "$build/bin/vekss_bench" --benchmark_filter='BM_ThumbnailsFirstScreen/warm:1/threads:2/box:96' \
    >/dev/null
fi
first=$(cd "$folder" && ls -1 -- *.png | sort | sed -n 1p)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The placeholder's colour, and the colour of the lines' text (the cores of its glyphs).
placeholder='#ECEAE4'
line_text='#322010'
text_pixels=${TEXT_PIXELS:-100}

pixels_of() { # FILE COLOUR: how many pixels of FILE have exactly COLOUR
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# One start of the program; prints the seconds to the first screen of thumbnails.
measure() {
  local frames=$work/frames
  rm -rf "$frames"
  mkdir -p "$frames"
  local start peak
  start=$(date +%s%N)
  # The main window as large as most of the screen, so that the browser centred over it is
  # whole on the screen of a server without a window manager.
  taskset -c 0,1 "$program" -qwindowgeometry 1200x860+40+20 "$folder/$first" >/dev/null 2>&1 &
  local pid=$!
  # Capture for six seconds; each frame is named by the time before its capture began.
  while [ $(($(date +%s%N) - start)) -lt 6000000000 ]; do
    local at=$(( ($(date +%s%N) - start) / 1000000 ))
    import -window root "$frames/$(printf '%06d' "$at").png" 2>/dev/null || true
  done
  # The most memory the program held until now.
  peak=$(awk '/^VmHWM/ {printf "%d", $2 / 1024}' "/proc/$pid/status" 2>/dev/null || echo "?")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -z "${KEEP:-}" ] || cp -r "$frames" "$KEEP"
  local frame shown=""
  for frame in $(ls -1 "$frames" | sort); do
    local text waiting
    text=$(pixels_of "$frames/$frame" "$line_text")
    waiting=$(pixels_of "$frames/$frame" "$placeholder")
    [ -z "${VERBOSE:-}" ] || echo "frame ${frame%.png} ms: text $text, placeholder $waiting" >&2
    # Lines on screen: the text of a few of them.
    [ "$text" -gt "$text_pixels" ] || continue
    [ -n "$shown" ] || shown=$((10#${frame%.png}))
    if [ "$waiting" -eq 0 ]; then
      cp "$frames/$frame" "$work/first-screen.png"
      echo "list shown at $shown ms, every thumbnail on it at $((10#${frame%.png})) ms, peak memory $peak MiB"
      return
    fi
  done
  echo "no first screen of thumbnails within 6 s, peak memory $peak MiB"
}

export XDG_CONFIG_HOME=$work/config
if [ -n "${GRID:-}" ]; then
  # The browser opens in its grid mode, as when the user left it so.
  mkdir -p "$XDG_CONFIG_HOME/KESTRO"
  printf '[Browser]\nGrid=true\n' >"$XDG_CONFIG_HOME/KESTRO/VekSSEdit.ini"
fi
frame_gap() { ls "$work/frames" | wc -l | awk '{printf "%d", 6000 / ($1 > 0 ? $1 : 1)}'; }
for run in $(seq "$runs"); do
  export XDG_CACHE_HOME=$work/cache-$run
  echo "run $run, cold: $(measure) (a frame every $(frame_gap) ms)"
  echo "run $run, warm: $(measure) (a frame every $(frame_gap) ms)"
done
if [ -n "${SHOT:-}" ] && [ -f "$work/first-screen.png" ]; then
  cp "$work/first-screen.png" "$SHOT"
fi
