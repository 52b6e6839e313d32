#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The folder scan against libpng alone and against inflating alone, as whole processes on one
# processor, in CPU time (user + system). The three commands run in turn, once each per round
# after a warm-up round, and every round gives its own ratios, so that a machine whose speed
# drifts still compares like with like; prints the minimum, median and maximum of each.
#
#   scripts/scan-ratios.sh [BUILD_DIR] [ROUNDS] [FILES]     (default: build-rel, 5, 2000)
#
# BUILD_DIR needs vekss and vekss_scan_floor (a release build: cmake --build BUILD_DIR
# --target vekss vekss_scan_floor). The folder of FILES captures is written once to
# ${TMPDIR:-/tmp}/vekss-scan-ratios-FILES and kept. CPU defaults to the last processor this
# shell may use.
set -euo pipefail

build=${1:-build-rel}
rounds=${2:-5}
files=${3:-2000}
vekss=$(readlink -f "$build/bin/vekss")
floor=$(readlink -f "$build/bin/vekss_scan_floor")
for program in "$vekss" "$floor"; do
  [ -x "$program" ] || { echo "scan-ratios: $program not built" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "scan-ratios: needs /usr/bin/time (package time)" >&2; exit 2; }

folder=${TMPDIR:-/tmp}/vekss-scan-ratios-$files
if [ ! -e "$folder/complete" ]; then
  echo "writing $files captures to $folder" >&2
  rm -rf "$folder"
  "$floor" write "$folder" "$files"
  touch "$folder/complete"
fi
cpu=${CPU:-$(taskset -pc $$ | sed 's/.*: *//; s/.*[,-]//')}

# CPU seconds of one run of the command.
cpu_seconds() {
  local out
  out=$(mktemp)
  /usr/bin/time -f '%U %S' -o "$out" taskset -c "$cpu" "$@" >/dev/null
  awk '{ printf "%.3f\n", $1 + $2 }' "$out"
  rm -f "$out"
}

scan=() libpng=() inflate=()
for round in $(seq 0 "$rounds"); do
  s=$(cpu_seconds "$vekss" scan "$folder")
  l=$(cpu_seconds "$floor" libpng "$folder")
  i=$(cpu_seconds "$floor" inflate "$folder")
  [ "$round" -eq 0 ] && continue # warm-up
  scan+=("$s") libpng+=("$l") inflate+=("$i")
done

# min median max of the numbers given.
spread() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%8.3f %8.3f %8.3f\n", v[1], m, v[NR] }'
}
ratios() {
  local -n a=$1 b=$2
  local out=()
  for k in "${!a[@]}"; do
    out+=("$(awk -v x="${a[$k]}" -v y="${b[$k]}" 'BEGIN { printf "%.4f", x / y }')")
  done
  spread "${out[@]}"
}

echo "$files captures, $rounds rounds on processor $cpu, CPU seconds (user + system)"
printf '%-28s %8s %8s %8s\n' "" min median max
printf '%-28s %s\n' "vekss scan" "$(spread "${scan[@]}")"
printf '%-28s %s\n' "libpng alone" "$(spread "${libpng[@]}")"
printf '%-28s %s\n' "inflating alone (floor)" "$(spread "${inflate[@]}")"
printf '%-28s %s\n' "scan / libpng" "$(ratios scan libpng)"
printf '%-28s %s\n' "scan / floor" "$(ratios scan inflate)"
