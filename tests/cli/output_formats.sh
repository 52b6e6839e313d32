#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: compose, export and profile write the format their output name says, refuse
# other names before doing any work, and print the program's messages with their own line
# breaks while the user's names stay escaped.
set -euo pipefail
VEKSS="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$VEKSS" make-capture --samples "$dir/s" >/dev/null
magic() { head -c 4 "$1" | od -An -tx1 | tr -d ' \n'; }
# The leading bytes of each format, the name's extension in any letter case.
declare -A expected=([png]=89504e47 [PNG]=89504e47 [jpg]=ffd8ff [JPG]=ffd8ff [bmp]=424d [Bmp]=424d)

for ext in "${!expected[@]}"; do
  "$VEKSS" compose "$dir/s" --line 2 -o "$dir/composed.$ext"
  "$VEKSS" export "$dir/s" --line 2 -o "$dir/exported.$ext"
  "$VEKSS" profile "$dir/s/Ranch1_0001.png" -o "$dir/sheet.$ext"
  for file in composed exported sheet; do
    got=$(magic "$dir/$file.$ext")
    [ "${got:0:${#expected[$ext]}}" = "${expected[$ext]}" ] || fail "$file.$ext starts with $got"
  done
done

# A JPEG or BMP sheet has no transparency: the background is painted in, and nothing of the
# key colour is left.
"$VEKSS" profile "$dir/s/Ranch1_0001.png" --background black -o "$dir/black.bmp"
python3 - "$dir/sheet.bmp" "$dir/black.bmp" <<'PY'
import struct, sys
def pixels(path):
    data = open(path, 'rb').read()
    offset, = struct.unpack_from('<I', data, 10)
    width, height, planes, bits = struct.unpack_from('<iiHH', data, 18)
    assert bits == 24, bits
    stride = (width * 3 + 3) & ~3
    rows = [data[offset + y * stride: offset + y * stride + width * 3] for y in range(height)]
    return width, height, rows[::-1]  # top row first
white = pixels(sys.argv[1])
black = pixels(sys.argv[2])
assert white[:2] == black[:2], (white[:2], black[:2])
for (w, h, rows), colour in ((white, b'\xff\xff\xff'), (black, b'\x00\x00\x00')):
    assert rows[0][:3] == colour, rows[0][:3]
    assert all(row[i:i + 3] != b'\xff\x00\xff' for row in rows for i in range(0, w * 3, 3))
assert white[2] != black[2]
PY

# Other names are refused before anything is read or written: usage error, the program's own
# message with its line breaks, the user's name escaped.
name="$dir/odd"$'\e'"[7mname.gif"
for command in "compose $dir/s --line 2" "export $dir/s --line 2" "profile $dir/s/Ranch1_0001.png"; do
  set +e
  # shellcheck disable=SC2086
  "$VEKSS" $command -o "$name" 2>"$dir/err.txt"
  status=$?
  set -e
  [ $status -eq 2 ] || fail "$command: exit $status for a .gif name"
  [ ! -e "$name" ] || fail "$command wrote a refused name"
  grep -q $'\e' "$dir/err.txt" && fail "$command: the name reached the terminal unescaped"
  [ "$(sed -n 1p "$dir/err.txt")" = "vekss: \"$dir/odd\\033[7mname.gif\"" ] ||
    fail "$command: first line $(sed -n 1p "$dir/err.txt")"
  [ "$(sed -n 2p "$dir/err.txt")" = "保存に失敗しちゃったよ。" ] || fail "$command: $(cat "$dir/err.txt")"
  grep -q '\\n' "$dir/err.txt" && fail "$command: line breaks printed as \\n"
  grep -q "は出力できない形式です" "$dir/err.txt" || fail "$command: no reason"
done
"$VEKSS" compose "$dir/s" --line 2 -o "$dir/noextension" 2>/dev/null && fail "a name without extension"

# A write that fails says so in the same words, with the reason on its own line.
set +e
"$VEKSS" compose "$dir/s" --line 2 -o "$dir/missing/x.jpg" 2>"$dir/err.txt"
status=$?
set -e
[ $status -eq 1 ] || fail "write into a missing folder: exit $status"
[ "$(tail -n 1 "$dir/err.txt")" = "出力先のフォルダがありません。" ] || fail "$(cat "$dir/err.txt")"

# So does a profile sheet in every format, the transparent PNG one included.
for ext in png jpg bmp; do
  set +e
  "$VEKSS" profile "$dir/s/Ranch1_0001.png" -o "$dir/missing/sheet.$ext" 2>"$dir/err.txt"
  status=$?
  set -e
  [ $status -eq 1 ] || fail "profile .$ext into a missing folder: exit $status"
  [ "$(sed -n 1p "$dir/err.txt")" = "vekss: \"$dir/missing/sheet.$ext\"" ] &&
    [ "$(sed -n 2p "$dir/err.txt")" = "保存に失敗しちゃったよ。" ] &&
    [ "$(tail -n 1 "$dir/err.txt")" = "出力先のフォルダがありません。" ] ||
    fail "profile .$ext: $(cat "$dir/err.txt")"
done
echo "output formats ok"
