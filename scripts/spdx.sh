#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, script and build file of the project starts with the licence's SPDX line
# (after the "#!" line of a script).
#   spdx.sh --check   lists the files without it and fails when there is any
#   spdx.sh --fix     adds the line to those files
set -euo pipefail

licence="SPDX-License-Identifier: GPL-3.0-or-later"
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
case "$mode" in
--check | --fix) ;;
*)
  echo "usage: $0 --check|--fix" >&2
  exit 2
  ;;
esac

# Tracked files and new ones git does not ignore; without git, everything outside the build
# folders.
list_files() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard
  else
    (cd "$root" && find . -path './build*' -prune -o -path './.git' -prune -o -type f -print0 |
      sed -z 's|^\./||')
  fi
}

# The first two lines of a file, read without starting a process: the check runs over
# every file of the tree.
read_head() {
  first="" second=""
  { IFS= read -r first || true; IFS= read -r second || true; } <"$1"
}

# The comment form of the line for a file whose head was read, or nothing when the file is
# not one we mark.
comment_for() {
  local path=$1
  case "$path" in
  fuzz/seeds/* | fuzz/findings/* | fuzz/corpus-*) ;;
  *.cpp | *.h | *.c | *.inc) wanted="// $licence" ;;
  *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt | Makefile | */Makefile)
    wanted="# $licence"
    ;;
  *.qrc) wanted="<!-- $licence -->" ;;
  *)
    # Extension-less scripts (.ci/run) are known by their "#!" line.
    if [[ "$first" == '#!'* ]]; then wanted="# $licence"; fi
    ;;
  esac
}

# True when the line is the first line, or the second after a "#!" line.
has_line() {
  [ "$first" = "$wanted" ] || { [[ "$first" == '#!'* ]] && [ "$second" = "$wanted" ]; }
}

add_line() {
  local file=$1 tmp
  tmp=$(mktemp)
  if [[ "$first" == '#!'* ]]; then
    { printf '%s\n%s\n' "$first" "$wanted"; tail -n +2 "$file"; } >"$tmp"
  else
    { printf '%s\n' "$wanted"; cat "$file"; } >"$tmp"
  fi
  # Keep the file's mode (scripts stay executable).
  cat "$tmp" >"$file"
  rm -f "$tmp"
}

missing=0
while IFS= read -r -d '' path; do
  [ -f "$root/$path" ] || continue
  wanted=""
  case "$path" in
  *.png | *.bin | *.dlz | *.md | *.html | *.xml | *.desktop) continue ;;
  esac
  read_head "$root/$path"
  comment_for "$path"
  [ -n "$wanted" ] || continue
  has_line && continue
  if [ "$mode" = --fix ]; then
    add_line "$root/$path"
    echo "added: $path"
  else
    echo "no licence line: $path"
    missing=$((missing + 1))
  fi
done < <(list_files)

if [ "$mode" = --check ] && [ "$missing" -gt 0 ]; then
  echo "$missing file(s) lack the line \"$licence\" at the top; scripts/spdx.sh --fix adds it" >&2
  exit 1
fi
exit 0
