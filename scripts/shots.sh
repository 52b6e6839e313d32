#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots for a look by eye, taken on a private virtual X server:
#   browser   the capture browser (searching, with results, a panorama previewed) and the
#             editor with the panorama at 50 %
#   desktop   the desktop habits (browser started with a file, the main window at its default
#             size, a missing file, the export prompt, a failed export, the help window)
#   view      the editor view and the help (a frame placed and moved, the selection on a dark
#             and a light picture, the help from 目次)
#   browse    browsing from the main window (recent folders, the next capture, the question
#             before edits are left, the menus)
#   history   the ranch history window
#   folder_export  the folder export dialogs
#   dialogs   every small dialog drawn by itself, with a text of its names, buttons, focus
#             chain and help topics beside each picture, to compare before and after a change
#   thumbnails  the capture browser's thumbnails in its list and grid, at the top and in the
#             middle of the folder VEKSS_SHOT_FOLDER (default: the samples); SHOT_SCREEN sets
#             the screen (for QT_SCALE_FACTOR=2, for instance 2200x1600x24)
#   metainfo  the two screenshots the AppStream metainfo lists, under the names it gives
#             (vekssedit-history.png, vekssedit-browser.png; 1100 x 800)
#
#   scripts/shots.sh WHICH [BUILD_DIR] [OUT_DIR]      (default: build, shots)
set -euo pipefail
# In a sanitizer build the desktop's libraries leave leaks behind at exit, which would fail a
# run that only takes pictures.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
which=${1:?usage: scripts/shots.sh browser|browse|desktop|view|history|folder_export|dialogs|thumbnails|metainfo [BUILD_DIR] [OUT_DIR]}
case $which in
  browser | browse | desktop | view | history | folder_export | dialogs | thumbnails) ;;
  metainfo)
    out=$(mkdir -p "${3:-shots}" && cd "${3:-shots}" && pwd)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    "$0" history "${2:-build}" "$work/history" >/dev/null
    "$0" browser "${2:-build}" "$work/browser" >/dev/null
    cp "$work/history/history-animals.png" "$out/vekssedit-history.png"
    cp "$work/browser/browser-panorama.png" "$out/vekssedit-browser.png"
    ls -1 "$out"/vekssedit-*.png
    exit 0
    ;;
  *) echo "shots: no screenshots called $which" >&2; exit 2 ;;
esac
build=${2:-build}
out=$(mkdir -p "${3:-shots}" && cd "${3:-shots}" && pwd)
cmake --build "$build" --target "vekss_${which}_shots"
export XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
# The help pages from the source tree; the archives beside the program.
export VEKSSEDIT_DATA_DIR=$(cd "$(dirname "$0")/../docs" && pwd)
LANG=C.UTF-8 "$(dirname "$0")/on-private-x.sh" "${SHOT_SCREEN:-1100x800x24}" "$build/bin/vekss_${which}_shots" "$out"
ls -1 "$out"
