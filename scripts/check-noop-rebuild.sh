#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a build folder would do work on every run even with nothing changed: a header
# recorded as a dependency under a path that names no file (Ninja then rebuilds everything
# that includes it, every time), or a command that has run but never writes its output.
# Usage: check-noop-rebuild.sh BUILD_DIR [NINJA] [TARGET...]
# Work that is only due, for an edited source or a target not built yet, is not counted:
# the check holds in a tree built in part or edited since.
set -uo pipefail
build=$1
ninja=${2:-ninja}
shift $(($# >= 2 ? 2 : $#))
[ $# -gt 0 ] || set -- all
[ -f "$build/build.ninja" ] || {
  echo "no build.ninja in $build" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A manifest of our own that holds the build's: Ninja then has no rule to regenerate it and
# does not stop at CMake's glob check, which a dry run would always count as work.
printf 'include build.ninja\n' >"$work/check.ninja"
"$ninja" -C "$build" -f "$work/check.ninja" -n -d explain "$@" >"$work/explain" 2>&1 || {
  cat "$work/explain" >&2
  exit 1
}
# What has run before, by its outputs (.ninja_log, fourth column).
ran=$work/ran
if [ -f "$build/.ninja_log" ]; then
  awk -F'\t' 'NR > 1 { print $4 }' "$build/.ninja_log" | sort -u >"$ran"
else
  : >"$ran"
fi

faults=()
while IFS= read -r path; do
  # Directory targets (".../all") are phony edges of CMake's own, with no command.
  [[ "$path" == all || "$path" == */all ]] && continue
  faults+=("$path is a recorded dependency, but no such file exists")
done < <(sed -n 's/^ninja explain: output \(.*\) of phony edge with no inputs doesn.t exist$/\1/p' \
  "$work/explain")
while IFS= read -r path; do
  if grep -qxF -- "$path" "$ran"; then
    faults+=("$path is never written by the command that makes it, which then runs every time")
  fi
done < <(sed -n 's/^ninja explain: output \(.*\) doesn.t exist$/\1/p' "$work/explain" |
  grep -v ' of phony edge with no inputs$')

if [ ${#faults[@]} -gt 0 ]; then
  echo "A build of $* with nothing changed would still do work:" >&2
  printf '  %s\n' "${faults[@]}" | sort -u >&2
  exit 1
fi
echo "a build of $* with nothing changed does no work that is not due"
