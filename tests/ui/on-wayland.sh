#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: on-wayland.sh [--qt-plugins DIR] [--preload LIB] PROGRAM...
# Runs Qt test programs as Wayland clients of a private weston: its own runtime folder and
# socket, so that it meets no desktop session. Weston's headless backend has no seat (no
# keyboard, so no focus and no clipboard), so weston runs with its X11 backend on a private
# virtual X server instead: still nothing on any screen, but with a real seat.
# Skipped (exit 77) only when weston, Xvfb or Qt's Wayland platform plugin (looked for in the
# Qt plugin folder DIR) is not installed. With them all there, a compositor that does not
# start is a failure, as is a failing suite. LIB is preloaded into each program
# (keep-drivers-loaded.c).
set -uo pipefail
plugins="" preload=""
while [ $# -gt 0 ]; do
  case $1 in
  --qt-plugins) plugins=$2 && shift 2 ;;
  --preload) preload=$2 && shift 2 ;;
  *) break ;;
  esac
done
if [ -z "${VEKSS_ON_XVFB:-}" ]; then
  for tool in weston Xvfb; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed" >&2
      exit 77
    fi
  done
  if [ -n "$plugins" ] && ! compgen -G "$plugins/platforms/libqwayland-*.so" >/dev/null; then
    echo "skipped: Qt's Wayland platform plugin is not installed in $plugins/platforms" >&2
    exit 77
  fi
  VEKSS_ON_XVFB=1 exec "$(dirname "$0")/../../scripts/on-private-x.sh" 1280x1024x24 \
    bash "$0" ${preload:+--preload "$preload"} "$@"
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=vekss-test-$$
log=$runtime/weston.log
# Without the shell's window animations: a closing window that fades out keeps the keyboard
# from the window under it until the fade ends, which a loaded machine stretches to seconds.
printf '[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\n' \
  >"$runtime/weston.ini"
XDG_RUNTIME_DIR=$runtime weston --config="$runtime/weston.ini" --backend=x11-backend.so \
  --use-pixman --idle-time=0 \
  --width=1280 --height=1024 --socket="$socket" --log="$log" &
weston_pid=$!
cleanup() {
  kill "$weston_pid" 2>/dev/null
  wait "$weston_pid" 2>/dev/null
  [ -n "${VEKSS_KEEP_WESTON_LOG:-}" ] && cp "$log" "$VEKSS_KEEP_WESTON_LOG"
  rm -rf "$runtime"
}
trap cleanup EXIT
# A loaded two-core machine can take many seconds to bring weston up: wait up to a minute.
for _ in $(seq 1 1200); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
  if kill -0 "$weston_pid" 2>/dev/null; then
    echo "the weston compositor did not open its socket within 60 s:" >&2
  else
    echo "the weston compositor ended before it opened its socket:" >&2
  fi
  cat "$log" >&2 2>/dev/null
  exit 1
fi

# The tests type into weston's seat through the X server it runs on (x-keys.py, driven by
# SeatKeys in the Qt suites' support).
export VEKSS_X_DISPLAY=$DISPLAY
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
export LSAN_OPTIONS="suppressions=$(dirname "$0")/wayland-leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset DISPLAY
# The preload comes before the sanitizer runtime, which would refuse that order otherwise; it
# defines no allocation function, so the runtime still sees every allocation.
run() {
  if [ -n "$preload" ]; then
    VEKSS_OUTER_LD_PRELOAD=${LD_PRELOAD:-} LD_PRELOAD=$preload${LD_PRELOAD:+:$LD_PRELOAD} \
      ASAN_OPTIONS=verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS} "$@"
  else
    "$@"
  fi
}
status=0
for program in "$@"; do
  echo "== $(basename "$program") on Wayland"
  if ! run "$program"; then
    status=1
  fi
done
exit $status
