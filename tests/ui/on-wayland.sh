#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Qt test programs as Wayland clients of a private weston: its own runtime folder and
# socket, so that it meets no desktop session. Weston's headless backend has no seat (no
# keyboard, so no focus and no clipboard), so weston runs with its X11 backend on a private
# virtual X server instead: still nothing on any screen, but with a real seat. Skipped
# (exit 77) only when the compositor cannot start; a missing Qt Wayland plugin or a failing
# suite fails.
set -uo pipefail
if [ -z "${VEKSS_ON_XVFB:-}" ]; then
  if ! command -v weston >/dev/null || ! command -v Xvfb >/dev/null; then
    echo "skipped: weston or Xvfb is not installed" >&2
    exit 77
  fi
  VEKSS_ON_XVFB=1 exec "$(dirname "$0")/../../scripts/on-private-x.sh" 1280x1024x24 bash "$0" "$@"
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=vekss-test-$$
log=$runtime/weston.log
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --idle-time=0 \
  --width=1280 --height=1024 --socket="$socket" --log="$log" &
weston_pid=$!
cleanup() {
  kill "$weston_pid" 2>/dev/null
  wait "$weston_pid" 2>/dev/null
  [ -n "${VEKSS_KEEP_WESTON_LOG:-}" ] && cp "$log" "$VEKSS_KEEP_WESTON_LOG"
  rm -rf "$runtime"
}
trap cleanup EXIT
for _ in $(seq 1 200); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
  echo "skipped: the weston compositor could not start" >&2
  cat "$log" >&2 2>/dev/null
  exit 77
fi

# The tests type into weston's seat through the X server it runs on (x-keys.py).
export VEKSS_X_DISPLAY=$DISPLAY
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
export LSAN_OPTIONS="suppressions=$(dirname "$0")/wayland-leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset DISPLAY
status=0
for program in "$@"; do
  echo "== $(basename "$program") on Wayland"
  if ! "$program"; then
    status=1
  fi
done
exit $status
