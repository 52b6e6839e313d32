#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the capture browser (searching, with results, with a panorama previewed)
# and of the editor with the panorama at 50 %, taken on a virtual X server.
#
#   scripts/browser-shots.sh [BUILD_DIR] [OUT_DIR]      (default: build, shots)
set -euo pipefail
build=${1:-build}
out=$(mkdir -p "${2:-shots}" && cd "${2:-shots}" && pwd)
cmake --build "$build" --target vekss_browser_shots
export XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
"$(dirname "$0")/on-private-x.sh" 1100x760x24 "$build/bin/vekss_browser_shots" "$out"
ls -1 "$out"
