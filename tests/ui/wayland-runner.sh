#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Wayland runner's verdicts: a compositor that is installed but does not start fails the
# run (a skip there would read as a pass), and only a missing platform plugin skips it.
set -uo pipefail
command -v Xvfb >/dev/null || {
  echo "skipped: Xvfb is not installed" >&2
  exit 77
}
runner=$(dirname "$0")/on-wayland.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$work/bin" "$work/plugins/platforms"
printf '#!/bin/sh\necho "weston: cannot start" >&2\nexit 1\n' >"$work/bin/weston"
chmod +x "$work/bin/weston"
touch "$work/plugins/platforms/libqwayland-generic.so"

PATH=$work/bin:$PATH bash "$runner" --qt-plugins "$work/plugins" true >"$work/out" 2>&1
status=$?
[ $status -eq 1 ] || fail "a weston that ends at once gave exit $status, not 1: $(cat "$work/out")"
grep -q "ended before it opened its socket" "$work/out" || fail "no reason given: $(cat "$work/out")"

rm "$work/plugins/platforms/libqwayland-generic.so"
bash "$runner" --qt-plugins "$work/plugins" true >"$work/out" 2>&1
status=$?
[ $status -eq 77 ] || fail "without the Qt plugin the exit was $status, not 77: $(cat "$work/out")"
echo "the Wayland runner fails a compositor that does not start and skips without the plugin"
