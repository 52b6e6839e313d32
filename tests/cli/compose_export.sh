#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: vekss compose and export on the sample folder.
source "$(dirname "$0")/lib.sh" "$1"

"$VEKSS" make-capture --samples "$dir/s" >/dev/null

# PNG size from the IHDR chunk.
png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }

"$VEKSS" compose "$dir/s" --line 0 -o "$dir/pano.png"
[ "$(png_size "$dir/pano.png")" = 800x544 ] || fail "2x2 panorama is $(png_size "$dir/pano.png")"
# A part file picks the line of its group.
"$VEKSS" compose "$dir/s/Pano4x3_0007.png" -o "$dir/pano43.png"
[ "$(png_size "$dir/pano43.png")" = 1760x816 ] || fail "4x3 panorama is $(png_size "$dir/pano43.png")"
cmp -s "$dir/pano.png" "$dir/pano43.png" && fail "two lines gave the same picture"

# Edits in the order given: reduce 50 % (400 x 272), trim, undo -> 400 x 272 again.
"$VEKSS" export "$dir/s" --line 0 --reduce 50 --trim 10,10,100,50 --undo -o "$dir/e1.png"
[ "$(png_size "$dir/e1.png")" = 400x272 ] || fail "reduce, trim, undo gave $(png_size "$dir/e1.png")"
"$VEKSS" export "$dir/s" --line 0 --trim 10,10,100,50 --reduce 50 -o "$dir/e2.PNG"
[ "$(png_size "$dir/e2.PNG")" = 50x25 ] || fail "trim then reduce gave $(png_size "$dir/e2.PNG")"
"$VEKSS" export "$dir/s" --line 0 --trim 0,0,64,32 --undo --redo -o "$dir/e3.png"
[ "$(png_size "$dir/e3.png")" = 64x32 ] || fail "undo, redo gave $(png_size "$dir/e3.png")"
# Many steps: five edits (400x200, 200x100, 100x50, 50x25, 20x20), three back, two forward
# -> the fourth edit's 50 x 25; five back
# give the opened picture's bytes, five forward the edited ones'.
edits=(--trim 0,0,400,200 --reduce 50 --trim 0,0,100,50 --reduce 50 --trim 5,5,20,20)
"$VEKSS" export "$dir/s" --line 0 "${edits[@]}" --undo 3 --redo --redo 1 -o "$dir/m1.png"
[ "$(png_size "$dir/m1.png")" = 50x25 ] || fail "undo 3, redo twice gave $(png_size "$dir/m1.png")"
"$VEKSS" export "$dir/s" --line 0 -o "$dir/m0.png"
"$VEKSS" export "$dir/s" --line 0 "${edits[@]}" --undo 5 -o "$dir/m2.png"
cmp -s "$dir/m0.png" "$dir/m2.png" || fail "five undos did not give the opened picture"
"$VEKSS" export "$dir/s" --line 0 "${edits[@]}" -o "$dir/m3.png"
"$VEKSS" export "$dir/s" --line 0 "${edits[@]}" --undo 5 --redo 5 -o "$dir/m4.png"
cmp -s "$dir/m3.png" "$dir/m4.png" || fail "five redos did not give the edited picture"
# A new edit after undo leaves nothing to redo; more steps than there are stop at the end.
"$VEKSS" export "$dir/s" --line 0 "${edits[@]}" --undo 3 --reduce 50 --redo 9 -o "$dir/m5.png"
[ "$(png_size "$dir/m5.png")" = 100x50 ] || fail "redo after a new edit gave $(png_size "$dir/m5.png")"

# The JPEG quality: lower is smaller, the default is 100, out of range is a usage error.
"$VEKSS" export "$dir/s" --line 0 -o "$dir/q100.jpg"
"$VEKSS" export "$dir/s" --line 0 --quality 100 -o "$dir/q100b.jpg"
"$VEKSS" export "$dir/s" --line 0 --quality 40 -o "$dir/q40.jpg"
cmp -s "$dir/q100.jpg" "$dir/q100b.jpg" || fail "the default quality is not 100"
[ "$(stat -c %s "$dir/q40.jpg")" -lt "$(stat -c %s "$dir/q100.jpg")" ] || fail "quality 40 is not smaller"
mkdir "$dir/all40"
"$VEKSS" export-all "$dir/s" -o "$dir/all40" --type jpg --quality 40 >/dev/null
[ -n "$(for f in "$dir"/all40/*.jpg; do cmp -s "$f" "$dir/q40.jpg" && echo same; done)" ] ||
  fail "export-all --quality 40 wrote other bytes than export"
set +e
for q in 0 101 x; do
  "$VEKSS" export "$dir/s" --line 0 --quality $q -o "$dir/x.jpg" 2>/dev/null; [ $? -eq 2 ] || fail "quality $q"
done
set -e
[ ! -e "$dir/x.jpg" ] || fail "a refused quality wrote a file"

# JPEG and BMP by extension.
"$VEKSS" export "$dir/s" --line 2 -o "$dir/one.jpg"
[ "$(head -c 3 "$dir/one.jpg" | od -An -tx1 | tr -d ' ')" = ffd8ff ] || fail "not a JPEG"
"$VEKSS" export "$dir/s" --line 2 --reduce 25 -o "$dir/one.BMP"
[ "$(stat -c %s "$dir/one.BMP")" = $((54 + 120 * 68 * 3)) ] || fail "BMP size $(stat -c %s "$dir/one.BMP")"

# Refused extension: the program's message, a usage error, nothing written.
set +e
err=$("$VEKSS" export "$dir/s" --line 2 -o "$dir/one.jpeg" 2>&1 >/dev/null); rc=$?
set -e
[ $rc -eq 2 ] || fail "refused extension exit $rc"
[[ "$err" == *"\"$dir/one.jpeg\""*"保存に失敗しちゃったよ。"* ]] || fail "message: $err"
[ ! -e "$dir/one.jpeg" ] || fail "a refused export wrote a file"

# An unwritable target fails with its path, and the old file stays.
mkdir "$dir/out.png"
set +e
err=$("$VEKSS" compose "$dir/s" --line 2 -o "$dir/out.png" 2>&1); rc=$?
set -e
[ $rc -eq 1 ] || fail "unwritable target exit $rc"
[[ "$err" == *"$dir/out.png"* ]] || fail "message: $err"

# Bad lines and options.
set +e
"$VEKSS" compose "$dir/s" --line 99 -o "$dir/x.png" 2>/dev/null; [ $? -eq 1 ] || fail "line 99"
"$VEKSS" export "$dir/s" --reduce 0 -o "$dir/x.png" 2>/dev/null; [ $? -eq 2 ] || fail "reduce 0"
"$VEKSS" export "$dir/s" --trim 1,2,3 -o "$dir/x.png" 2>/dev/null; [ $? -eq 2 ] || fail "trim 1,2,3"
for steps in 0 -1 x 2x 1001; do
  "$VEKSS" export "$dir/s" --undo=$steps -o "$dir/x.png" 2>/dev/null; [ $? -eq 2 ] || fail "undo $steps"
done
"$VEKSS" export "$dir/s" --redo 0 -o "$dir/x.png" 2>/dev/null; [ $? -eq 2 ] || fail "redo 0"
set -e
[ ! -e "$dir/x.png" ] || fail "a failed command wrote a file"
echo ok
