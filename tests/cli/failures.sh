#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: work that cannot be done fails with a message and exit 1, and leaves the
# user's files as they were.
source "$(dirname "$0")/lib.sh" "$1"

"$VEKSS" make-capture --samples "$dir/s" > /dev/null

# expect_failure NAME COMMAND...: exit status 1 and a message on standard error.
expect_failure() {
  local name="$1"; shift
  local status=0
  "$@" > "$dir/out.txt" 2> "$dir/err.txt" || status=$?
  [ "$status" -eq 1 ] || fail "$name: exit $status, wanted 1 ($(cat "$dir/err.txt"))"
  [ -s "$dir/err.txt" ] || fail "$name: no message"
}

# A trim must lie inside the picture it cuts (after a reduction the undo state lies beyond).
for rect in 200,100,100,100 0,0,2147483647,2147483647 -1,0,10,10 2147483647,0,1,1; do
  expect_failure "trim $rect" "$VEKSS" export "$dir/s" --line 2 --reduce 50 --trim "$rect" \
    -o "$dir/trimmed.png"
  grep -q "inside" "$dir/err.txt" || fail "trim $rect: $(cat "$dir/err.txt")"
  [ ! -e "$dir/trimmed.png" ] || fail "trim $rect wrote a picture"
done
"$VEKSS" export "$dir/s" --line 2 --reduce 50 --trim 0,0,100,100 -o "$dir/trimmed.png"

# A folder that cannot be read is not an empty folder.
mkdir "$dir/locked"
cp "$dir/s/Ranch1_0001.png" "$dir/locked/"
chmod 000 "$dir/locked"
chmod 755 "$dir"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  # root reads any folder: ask as somebody who may not.
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
expect_failure "scan unreadable" "${as_user[@]}" "$VEKSS" scan "$dir/locked"
expect_failure "scan missing" "$VEKSS" scan "$dir/missing"
chmod 755 "$dir/locked"

# Writers replace a file only once it is whole: a write cut short by the file-size limit
# keeps the old file and leaves no partial file behind.
mkdir "$dir/out"
for target in capture.png extracted.bin sheet.png; do
  printf 'the user%ss file' "'" > "$dir/out/$target"
done
limited() { (ulimit -f 1; trap '' XFSZ; "$@"); }
expect_failure "make-capture -o" limited "$VEKSS" make-capture -o "$dir/out/capture.png" \
  --kind photo --name "Farm(1/1)" --player "ハナコ"
archive="$(dirname "$VEKSS")/Common.dlz"
expect_failure "archive --extract" limited "$VEKSS" archive "$archive" --extract P_PILM \
  -o "$dir/out/extracted.bin"
expect_failure "archive --contact-sheet" limited "$VEKSS" archive "$archive" \
  --contact-sheet "$dir/out/sheet.png"
for target in capture.png extracted.bin sheet.png; do
  [ "$(cat "$dir/out/$target")" = "the user's file" ] || fail "$target was changed"
done
leftovers=$(find "$dir/out" -name '.*' -type f | wc -l)
[ "$leftovers" -eq 0 ] || fail "partial files left behind: $(ls -a "$dir/out")"

echo "failures: all passed"
