#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long the capture browser takes, as a user sees it, to show its first screen of
# thumbnails on a folder of 2,000 captures: vekssedit is started on two cores with the folder's
# first file (so that the browser opens on the folder at once), the root window is captured as
# fast as `import` can, and the frames are read afterwards. A frame counts as the first screen
# when its list area is the same as at the end of the run, with no thumbnail placeholder on
# the screen. Run once with an
# empty thumbnail cache (cold), then again with the cache the first run left (warm).
#
#   scripts/thumbnail-timing.sh [BUILD_DIR] [RUNS] [FOLDER]
#       (default: build, 3 runs, the folder the thumbnail benchmark writes)
# GRID=1 opens the browser in its grid; QT_SCALE_FACTOR passes on (then set LIST_AREA, the
# list's place on the screen as WxH+X+Y, and SCREEN); SHOT=FILE keeps the last first-screen
# frame; VERBOSE=1 prints what each frame shows; KEEP=DIR keeps the last frames.
set -euo pipefail
build=${1:-build}
runs=${2:-3}
folder=${3:-${TMPDIR:-/tmp}/vekss-bench-thumbnails-v1}
program=$(readlink -f "$build/bin/vekssedit")
[ -x "$program" ] || { echo "thumbnail-timing: $program not built" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
  exec "$(dirname "$0")/on-private-x.sh" "${SCREEN:-1280x900x24}" "$0" "$build" "$runs" "$folder"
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
# The placeholder's colour, and where the list lies on the screen (left of the mascot, which
# walks while the search runs; the dialog opens centred over the main window placed below).
placeholder='#ECEAE4'
list_area=${LIST_AREA:-500x420+0+64}

pixels_of() { # FILE COLOUR [FUZZ]: how many pixels of FILE have COLOUR (within FUZZ)
  convert "$1" -fuzz "${3:-0}" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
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
  # The first screen is the list as it is at the end (the search over, every thumbnail on
  # it drawn): the first frame whose list area equals the last frame's, with no placeholder.
  local frame last
  last=$(ls -1 "$frames" | sort | tail -n 1)
  convert "$frames/$last" -crop "$list_area" +repage "$work/last-list.png"
  for frame in $(ls -1 "$frames" | sort); do
    local waiting differing
    waiting=$(pixels_of "$frames/$frame" "$placeholder")
    convert "$frames/$frame" -crop "$list_area" +repage "$work/list.png"
    differing=$(compare -metric AE "$work/list.png" "$work/last-list.png" null: 2>&1 || true)
    [ -z "${VERBOSE:-}" ] || echo "frame ${frame%.png} ms: placeholder $waiting, differing $differing" >&2
    if [ "$waiting" -eq 0 ] && [ "$differing" = 0 ]; then
      cp "$frames/$frame" "$work/first-screen.png"
      echo "first screen of thumbnails at $((10#${frame%.png})) ms, peak memory $peak MiB"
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
