#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: vekss export-all writes every listed picture as vekss export writes that line,
# keeps what is there, reports failures, and stops cleanly on Ctrl+C.
source "$(dirname "$0")/lib.sh" "$1"

"$VEKSS" make-capture --samples "$dir/s" > /dev/null
lines=$("$VEKSS" scan --json "$dir/s" | python3 -c 'import json,sys; print(len(json.load(sys.stdin)["lines"]))')

# "<line> <output>" of every object of a --json report with the given status.
outputs() { python3 -c '
import json, sys
for o in json.load(open(sys.argv[1])):
    if o["status"] == sys.argv[2]:
        print(o["line"], o["output"])' "$1" "$2"; }

# Each line's file equals vekss export of that line, byte for byte, whatever the options.
check_same() {
  local name="$1" ext="$2"; shift 2
  "$VEKSS" export-all "$dir/s" -o "$dir/$name" --json "$@" > "$dir/$name.json" 2> "$dir/err" \
    || fail "$name: exit $? ($(cat "$dir/err"))"
  [ ! -s "$dir/err" ] || fail "$name: standard error is not a terminal, yet: $(cat "$dir/err")"
  [ "$(outputs "$dir/$name.json" written | wc -l)" -eq "$lines" ] || fail "$name: not every line written"
  [ "$(ls -A "$dir/$name" | wc -l)" -eq "$lines" ] || fail "$name: $(ls -A "$dir/$name")"
  local export_args=()
  for arg in "$@"; do [ "$arg" = "--type" ] || [ "$arg" = "$ext" ] || export_args+=("$arg"); done
  while read -r line output; do
    [[ "$output" == *".$ext" ]] || fail "$name: $output is not .$ext"
    "$VEKSS" export "$dir/s" --line "$line" "${export_args[@]}" -o "$dir/single.$ext"
    cmp -s "$output" "$dir/single.$ext" || fail "$name: line $line differs from vekss export"
  done < <(outputs "$dir/$name.json" written)
}
check_same plain png
check_same reduced jpg --type jpg --reduce 50
check_same framed bmp --type bmp --frame 0 --comment "やあ"

# A file that is there is kept and reported; --overwrite replaces it.
first=$(outputs "$dir/plain.json" written | awk 'NR == 1 { print $2 }')
printf "the user's file" > "$first"
"$VEKSS" export-all "$dir/s" -o "$dir/plain" --json > "$dir/kept.json" 2> "$dir/err"
[ "$(cat "$first")" = "the user's file" ] || fail "an existing file was replaced"
grep -qF "$first" "$dir/err" || fail "the kept file is not reported: $(cat "$dir/err")"
[ "$(outputs "$dir/kept.json" written | wc -l)" -eq 0 ] || fail "kept files listed as written"
"$VEKSS" export-all "$dir/s" -o "$dir/plain" --overwrite 2> "$dir/err"
[ ! -s "$dir/err" ] || fail "--overwrite reported: $(cat "$dir/err")"
[ "$(head -c 4 "$first" | tail -c 3)" = PNG ] || fail "--overwrite kept the old file"

# A line that cannot be written fails with its name and exit 1; the others are written.
mkdir -p "$dir/blocked"
mkdir "$dir/blocked/$(basename "$first")"
set +e
"$VEKSS" export-all "$dir/s" -o "$dir/blocked" --overwrite --json > "$dir/blocked.json" 2> "$dir/err"
code=$?
set -e
[ $code -eq 1 ] || fail "a failed line exited $code"
grep -qF "blocked/$(basename "$first")" "$dir/err" || fail "failure not listed: $(cat "$dir/err")"
[ "$(outputs "$dir/blocked.json" failed | wc -l)" -eq 1 ] || fail "$(cat "$dir/blocked.json")"
[ "$(outputs "$dir/blocked.json" written | wc -l)" -eq $((lines - 1)) ] || fail "others not written"
set +e
"$VEKSS" export-all "$dir/s" -o "$dir/noframe" --frame 99 2> "$dir/err"; code=$?
set -e
[ $code -eq 1 ] || fail "--frame 99 exited $code"
[ "$(grep -c "frame list" "$dir/err")" -eq "$lines" ] || fail "$(cat "$dir/err")"

# Usage errors write nothing; the output folder must be named.
for args in "--type gif -o $dir/usage" "--reduce 0 -o $dir/usage" "--comment x -o $dir/usage" ""; do
  set +e
  # shellcheck disable=SC2086
  "$VEKSS" export-all "$dir/s" $args 2> /dev/null; code=$?
  set -e
  [ $code -eq 2 ] || fail "'$args' exited $code"
  [ ! -e "$dir/usage" ] || fail "'$args' wrote files"
done
set +e
"$VEKSS" export-all "$dir/missing" -o "$dir/out" 2> "$dir/err"; code=$?
set -e
[ $code -eq 1 ] && grep -qF "$dir/missing" "$dir/err" || fail "missing folder: $code $(cat "$dir/err")"

# An output folder that cannot be looked at fails with its name and the system's reason.
ln -s loopB "$dir/loopA"
ln -s loopA "$dir/loopB"
long="$dir/$(printf 'n%.0s' {1..300})"
cases=("$dir/loopA/out|Too many levels of symbolic links" "$long/out|File name too long")
if [ "$(id -u)" -ne 0 ]; then
  mkdir -p "$dir/closed/inner"
  chmod 000 "$dir/closed"
  cases+=("$dir/closed/inner/out|Permission denied")
fi
for c in "${cases[@]}"; do
  set +e
  "$VEKSS" export-all "$dir/s" -o "${c%%|*}" 2> "$dir/err"; code=$?
  set -e
  [ $code -eq 1 ] && grep -qF "${c%%|*}: ${c#*|}" "$dir/err" \
    || fail "${c%%|*}: exit $code, $(cat "$dir/err")"
done
[ ! -d "$dir/closed" ] || chmod 755 "$dir/closed"

# Exporting into the captures' own folder with --overwrite writes over none of them, nor over
# another name of one: each such line fails, saying why, and the others are written.
mkdir "$dir/own"
cp "$dir/s"/*.png "$dir/own/"
cp "$dir/s/Ranch2_0001.png" "$dir/own/IMG.png"
(cd "$dir/own" && sha256sum -- * > "$dir/own.sums")
mkdir "$dir/linked"
ln "$dir/own/Ranch1_0001.png" "$dir/linked/Ranch1.png"
for out in own linked; do
  set +e
  "$VEKSS" export-all "$dir/own" -o "$dir/$out" --overwrite --json > "$dir/$out.json" 2> "$dir/err"
  code=$?
  set -e
  (cd "$dir/own" && sha256sum --quiet -c "$dir/own.sums") || fail "$out: a capture was written over"
  [ $code -eq 1 ] || fail "$out: exit $code"
  [ "$(grep -c "a capture this export reads" "$dir/err")" -eq 1 ] || fail "$out: $(cat "$dir/err")"
  [ "$(outputs "$dir/$out.json" failed | wc -l)" -eq 1 ] || fail "$out: $(cat "$dir/$out.json")"
done
grep -qF "$dir/own/IMG.png: a capture this export reads" "$dir/own.json" || fail "$(cat "$dir/own.json")"
grep -qF "$dir/linked/Ranch1.png: a capture" "$dir/linked.json" || fail "$(cat "$dir/linked.json")"

# Names up to the limit of 255 bytes are written; every new file gets the umask's mode.
mkdir "$dir/longname" "$dir/longout"
longest="$(printf 'L%.0s' {1..251}).png"
cp "$dir/s/Ranch1_0001.png" "$dir/longname/$longest"
(umask 027 && "$VEKSS" export-all "$dir/longname" -o "$dir/longout" 2> "$dir/err") \
  || fail "a 255-byte name: $(cat "$dir/err")"
[ "$(ls -A "$dir/longout")" = "$longest" ] || fail "$(ls -A "$dir/longout")"
[ "$(stat -c %a "$dir/longout/$longest")" = 640 ] || fail "mode $(stat -c %a "$dir/longout/$longest")"

# A later run removes the temporary files a killed run left, and only those: a look-alike of
# someone else's and one still being written stay.
mkdir "$dir/left"
for name in .Ranch1.png.vekss-Ab3dE9 .Ranch1.png.Ab3dE9 .Ranch1.png.vekss-Ab3dE9~ .Wide.png.vekss-Zz09aB; do
  printf x > "$dir/left/$name"
  touch -d '2 hours ago' "$dir/left/$name"
done
# Locked as a writer locks it, for as long as this script holds it open.
exec 9>> "$dir/left/.Wide.png.vekss-Zz09aB"
flock -n 9 || fail "cannot lock"
"$VEKSS" export-all "$dir/s" -o "$dir/left" 2> "$dir/err" || fail "$(cat "$dir/err")"
exec 9>&-
[ "$(ls -A "$dir/left" | grep '^\.' | sort | tr '\n' ' ')" = \
  ".Ranch1.png.Ab3dE9 .Ranch1.png.vekss-Ab3dE9~ .Wide.png.vekss-Zz09aB " ] \
  || fail "left: $(ls -A "$dir/left")"

# On a terminal a progress line tells how far it got.
script -qec "'$VEKSS' export-all '$dir/s' -o '$dir/tty' --type jpg" /dev/null > "$dir/tty.txt"
grep -q "files/s" "$dir/tty.txt" || fail "no progress on a terminal: $(cat -v "$dir/tty.txt")"

# Ctrl+C stops between pictures: exit 130, only whole files, no temporary file left.
mkdir "$dir/big"
for i in $(seq -w 1 400); do cp "$dir/s/Ranch1_0001.png" "$dir/big/P${i}_0001.png"; done
"$VEKSS" export-all "$dir/big" -o "$dir/stopped" 2> "$dir/err" &
pid=$!
while [ -z "$(ls "$dir/stopped" 2> /dev/null | grep -v '^\.')" ]; do
  kill -0 $pid 2> /dev/null || fail "finished before it could be stopped"
  sleep 0.05
done
kill -INT $pid
set +e
wait $pid; code=$?
set -e
[ $code -eq 130 ] || fail "Ctrl+C exited $code ($(cat "$dir/err"))"
grep -q "stopped" "$dir/err" || fail "$(cat "$dir/err")"
written=$(ls -A "$dir/stopped" | wc -l)
[ "$written" -lt 400 ] || fail "Ctrl+C did not stop the export"
[ -z "$(ls -A "$dir/stopped" | grep '^\.')" ] || fail "partial files left: $(ls -A "$dir/stopped")"
for f in "$dir/stopped"/*.png; do
  python3 -c 'import sys
d = open(sys.argv[1], "rb").read()
assert d[:8] == b"\x89PNG\r\n\x1a\n" and d[-12:-8] == b"\0\0\0\0" and d[-8:-4] == b"IEND", sys.argv[1]' "$f" \
    || fail "$f is not a whole PNG"
done
echo ok
