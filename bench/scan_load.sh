#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A folder scan on a loaded machine: `vekss scan` over 2,000 captures pinned to four cores while
# a busy loop competes on each of them, RUNS times; prints the minimum, median and maximum wall
# time, voluntary context switches and peak memory. Then the peak memory of one quiet run pinned
# to 1, 2, 4 and 15 cores (as many as the machine has). Several programs compare side by side.
#
#   bench/scan_load.sh [RUNS] [VEKSS...]     (default: 5 runs, build/bin/vekss)
#
# The folder is the benchmarks' own 2,000-photo folder (vekss_bench --benchmark_filter=
# BM_ScanFolder2000 writes it once into the temporary folder).
set -euo pipefail

runs=${1:-5}
shift || true
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(build/bin/vekss)
folder=${TMPDIR:-/tmp}/vekss-bench-captures-2000-v1
[ -f "$folder/complete" ] || { echo "scan_load: $folder missing: run vekss_bench --benchmark_filter=BM_ScanFolder2000 once" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "scan_load: /usr/bin/time missing (package time)" >&2; exit 2; }
cores=$(nproc)

# One run: "seconds switches kilobytes".
measure() {
  local cpus=$1 program=$2 out
  out=$(mktemp)
  /usr/bin/time -f '%e %w %M' -o "$out" taskset -c "$cpus" "$program" scan "$folder" >/dev/null
  cat "$out"
  rm -f "$out"
}

# min / median / max of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

for program in "${programs[@]}"; do
  echo "== $program"
  busy=()
  for cpu in 0 1 2 3; do
    taskset -c "$cpu" sh -c 'while :; do :; done' &
    busy+=($!)
  done
  results=$(for _ in $(seq "$runs"); do measure 0-3 "$program"; done)
  kill "${busy[@]}"
  wait "${busy[@]}" 2>/dev/null || true
  echo "  4 cores, each shared with a busy loop, $runs runs (min / median / max):"
  echo "    wall s         $(cut -d' ' -f1 <<<"$results" | spread)"
  echo "    voluntary cs   $(cut -d' ' -f2 <<<"$results" | spread)"
  echo "    peak RSS KiB   $(cut -d' ' -f3 <<<"$results" | spread)"
  for n in 1 2 4 15; do
    [ "$n" -le "$cores" ] || continue
    read -r seconds switches kib < <(measure "0-$((n - 1))" "$program")
    echo "  $n cores, quiet: ${seconds} s, ${switches} voluntary cs, peak RSS $((kib / 1024)).$(((kib % 1024) * 10 / 1024)) MiB"
  done
done
