#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Qt test program on a private X server, where other programs (xclip) can read what
# it puts on the clipboard. Skipped (exit 77) when the X server or xclip is not installed.
set -euo pipefail
command -v Xvfb >/dev/null && command -v xclip >/dev/null || {
  echo "skipped: Xvfb or xclip is not installed" >&2
  exit 77
}
export QT_QPA_PLATFORM=xcb
# The D-Bus client library keeps a buffer for the whole process; nothing of ours is covered.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/x11-leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
exec "$(dirname "$0")/../../scripts/on-private-x.sh" 1280x1024x24 "$@"
