#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the files, when a C or C++ source drifts from .clang-format (`make format` fixes it).
# Usage: check-format.sh [source folder] [clang-format program]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
tool="${2:-clang-format}"
cd "$root"
mapfile -d '' files < <(find src tests bench fuzz artwork -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.inc' \) -print0 | sort -z)
if ! report=$("$tool" --dry-run --Werror "${files[@]}" 2>&1); then
  echo "These files differ from .clang-format (run make format):" >&2
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
  exit 1
fi
echo "${#files[@]} files follow .clang-format"
