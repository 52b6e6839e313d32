#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs accessibility.py against the profile dialogs in a private X server and session bus.
# Skipped (exit 77) when the X server or the AT-SPI tools are not installed.
set -euo pipefail
program=$1
command -v Xvfb >/dev/null && command -v dbus-run-session >/dev/null || exit 77
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || exit 77
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
exec "$(dirname "$0")/../../../scripts/on-private-x.sh" 1280x900x24 dbus-run-session -- \
  /usr/bin/python3 "$(dirname "$0")/accessibility.py" "$program"
