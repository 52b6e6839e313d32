#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: on-private-x.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
# Runs COMMAND with DISPLAY set to a private virtual X server, then stops the server.
# The server picks a free display number itself (-displayfd), so test programs started side
# by side never race for the same number the way `xvfb-run -a` does. Exits 77 when Xvfb is
# not installed.
set -uo pipefail
screen=$1
shift
command -v Xvfb >/dev/null || {
  echo "skipped: Xvfb is not installed" >&2
  exit 77
}
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" 2>"$work/log" &
server=$!
cleanup() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# The number is written once the server accepts connections; a loaded two-core machine may
# take a while, so wait up to a minute.
for _ in $(seq 1 1200); do
  grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if ! grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; then
  echo "the private X server did not start within 60 s:" >&2
  cat "$work/log" >&2
  exit 1
fi
export DISPLAY=":$(cat "$work/display")"
"$@"
