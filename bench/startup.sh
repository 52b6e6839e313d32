#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of vekssedit to a shown main window, against a minimal Qt Widgets window and
# against the same window showing one line of Japanese text, all started the same way on the
# same X server. Prints the median and spread of each and the differences of the medians. The
# second baseline shows what the font system costs to start: any window with text pays it, and
# the empty minimal window never starts it.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]       (default: build, 10 runs)
#
# Runs itself on a private X server when no display is set. "Shown" means the window's X state is
# IsViewable (found by its X class), polled with xwininfo; the polling costs the same on both
# sides.
set -euo pipefail

build=${1:-build}
runs=${2:-10}
program=$(readlink -f "$build/bin/vekssedit")
[ -x "$program" ] || { echo "startup: $program not built (cmake --build $build --target vekssedit)" >&2; exit 2; }

if [ -z "${DISPLAY:-}" ]; then
  # A private server that picks its own free display number and does not reset between
  # clients (a reset would refuse connections for a moment).
  exec "$(dirname "$0")/../scripts/on-private-x.sh" 1280x800x24 "$0" "$build" "$runs"
fi

# A display set by the caller may still be starting.
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/minimal.cpp" <<'CPP'
#include <QApplication>
#include <QMainWindow>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal-qt-window"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
CPP
g++ -std=c++20 -O2 -fPIC "$work/minimal.cpp" -o "$work/minimal" $(pkg-config --cflags --libs Qt6Widgets)
cat > "$work/minimal-text.cpp" <<'CPP'
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal-qt-window-with-text"));
    window.setCentralWidget(new QLabel(QStringLiteral("ヘルプを表示するには F1 キーを押してください")));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
CPP
g++ -std=c++20 -O2 -fPIC "$work/minimal-text.cpp" -o "$work/minimal-text" \
  $(pkg-config --cflags --libs Qt6Widgets)

# Settings go to a scratch folder so that the benchmark leaves the user's alone.
export XDG_CONFIG_HOME="$work/config"

# Milliseconds from launch until the top-level window of X class $1 is viewable; gives up
# after 20 s.
measure() {
  local class=$1; shift
  local start end id=""
  start=$(date +%s%N)
  "$@" >/dev/null 2>"$work/stderr" &
  local pid=$!
  local deadline=$(( start + 20000000000 ))
  while :; do
    id=$(xwininfo -root -tree 2>/dev/null | awk -v c="(\"$class\"" 'index($0, c) { print $1; exit }')
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then break; fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "startup: $1 ended before showing a window:" >&2; cat "$work/stderr" >&2; exit 1
    fi
    if [ "$(date +%s%N)" -gt "$deadline" ]; then
      kill "$pid" 2>/dev/null; echo "startup: no window of class $class after 20 s" >&2; exit 1
    fi
  done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

summary() { # name, then values
  local name=$1; shift
  printf '%s\n' "$@" | sort -n | awk -v n="$name" '{ v[NR] = $1 } END {
    printf "%-12s median %4d ms   min %4d ms   max %4d ms   (%d runs)\n", n, v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}

# One warm-up of each, so that both start from warm file caches.
measure minimal "$work/minimal" >/dev/null
measure minimal-text "$work/minimal-text" >/dev/null
measure vekssedit "$program" >/dev/null

minimal=(); text=(); ours=()
for _ in $(seq "$runs"); do
  minimal+=("$(measure minimal "$work/minimal")")
  text+=("$(measure minimal-text "$work/minimal-text")")
  ours+=("$(measure vekssedit "$program")")
done
summary "minimal Qt" "${minimal[@]}"
summary "with text" "${text[@]}"
summary "vekssedit" "${ours[@]}"
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
m1=$(median "${minimal[@]}")
mt=$(median "${text[@]}")
m2=$(median "${ours[@]}")
echo "added by vekssedit: $(( m2 - m1 )) ms over the minimal window (goal: at most 30 ms)," \
  "$(( m2 - mt )) ms over the one with text"
