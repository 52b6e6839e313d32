#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the desktop habits (browser started with a file, main window at its default
# size, a missing file, the Japanese export prompt, a failed export, the help window), taken
# on a virtual X server.
#
#   scripts/desktop-shots.sh [BUILD_DIR] [OUT_DIR]      (default: build, shots)
set -euo pipefail
build=${1:-build}
out=$(mkdir -p "${2:-shots}" && cd "${2:-shots}" && pwd)
cmake --build "$build" --target vekss_desktop_shots
export XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
# The help pages from the source tree; the archives beside the program.
export VEKSSEDIT_DATA_DIR=$(cd "$(dirname "$0")/../docs" && pwd)
LANG=C.UTF-8 "$(dirname "$0")/on-private-x.sh" 1100x760x24 "$build/bin/vekss_desktop_shots" "$out"
ls -1 "$out"
