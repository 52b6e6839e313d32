#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The area average against Qt 6's smooth QImage::scaled of a 32-bit picture and ImageMagick's
# box filter, on the same 1920 x 1088 -> 480 x 272 and 480 x 272 -> 75 % reductions, in one run.
#
#   bench/compare_resize.sh [BUILD_DIR]      (default: build; an optimised build)
#
# The Qt side is built here when qt6-base-dev is installed; ImageMagick when `convert` is.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target vekss_bench >/dev/null
"$build/bin/vekss_bench" --benchmark_filter='BM_StretchOnly|BM_StretchCapture75|BM_Reduce/1920/1088/25' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
  grep median || true

if pkg-config --exists Qt6Gui; then
  # shellcheck disable=SC2046
  g++ -std=c++20 -O2 -fPIC "$here/qt/QtScaledBench.cpp" -o "$work/qt_scaled" \
    $(pkg-config --cflags --libs Qt6Gui)
  QT_QPA_PLATFORM=offscreen "$work/qt_scaled"
else
  echo "qt6: not installed, skipped"
fi

if command -v convert >/dev/null; then
  # One decoded picture resized N times, minus the same command with no resize: the
  # resize's own cost, without start-up, decoding or writing.
  convert -size 1920x1088 plasma:fractal -depth 8 "$work/in.miff"
  runs=20
  time_of() { local s e; s=$(date +%s%N); "$@"; e=$(date +%s%N); echo $(((e - s) / 1000)); }
  base=$(time_of convert "$work/in.miff" -duplicate $((runs - 1)) null:)
  with=$(time_of convert "$work/in.miff" -duplicate $((runs - 1)) -filter box -resize '480x272!' null:)
  awk -v b="$base" -v w="$with" -v n="$runs" \
    'BEGIN { printf "imagemagick box resize 1920x1088 -> 480x272: %.3f ms per picture\n", (w - b) / n / 1000 }'
else
  echo "imagemagick: not installed, skipped"
fi
