#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: vekss history on generated folders, in its three output forms.
source "$(dirname "$0")/lib.sh" "$1"

f="$dir/f"
mkdir "$f"
photo() { "$VEKSS" make-capture -o "$f/$1" --kind photo --player ハナコ "${@:2}"; }
photo A_0001.png --shot-date 9,3,5 --game-date 1,2,3 --items 350,351,500
photo B_0001.png --shot-date 9,1,2 --game-date 1,0,1 --items 350 --badge 7
photo C_0001.png --shot-date 9,1,2 --game-date 1,0,1 --items 350 --badge 7
photo D_0001.png --shot-date 9,13,5 --game-date 1,0,1 --items 1230,1231
"$VEKSS" make-capture -o "$f/Title_0001.png" --kind title --title ハナ
"$VEKSS" make-capture -o "$f/snapshot.png" --kind plain

"$VEKSS" history --json "$f" > "$dir/h.json"
python3 - "$dir/h.json" <<'PY'
import json, sys
rows = json.load(open(sys.argv[1]))
assert [r["file"] for r in rows] == ["B_0001.png", "C_0001.png", "A_0001.png", "D_0001.png"], rows
assert [r["repeat"] for r in rows] == [False, True, False, False]
assert [r["validDate"] for r in rows] == [True, True, True, False]
b, c, a, d = rows
assert d["shotDate"] == "2009-13-05" and d["shotMonth"] == 13, d
assert a["monthName"] == "ドングリ" and a["gameDay"] == 2 and a["name"] == "ハナコ", a
assert a["counts"]["ヤギ"] == 2 and a["counts"]["ネコ"] == 1 and len(a["counts"]) == 46
assert d["counts"]["ソバ"] == 1 and b["badgeValue"] == 7
PY

# --category keeps that category's kinds.
"$VEKSS" history --json --category dogs "$f" > "$dir/dogs.json"
python3 - "$dir/dogs.json" <<'PY'
import json, sys
rows = json.load(open(sys.argv[1]))
assert len(rows[0]["counts"]) == 13 and rows[2]["counts"]["ネコ"] == 1, rows[2]
PY

"$VEKSS" history --csv "$f" > "$dir/h.csv"
python3 - "$dir/h.csv" <<'PY'
import sys
raw = open(sys.argv[1], "rb").read()
assert raw.startswith(b"\xef\xbb\xbf"), raw[:8]
lines = raw[3:].decode("utf-8").split("\r\n")
assert lines[-1] == "" and len(lines) == 6, lines
header = lines[0].split(",")
assert header[:2] == ["撮影日", "ゲーム内の年"] and header[9] == "マーモット", header
assert len(header) == 9 + 46 and header[-1] == "ナノハナ"
assert lines[2].startswith("2009-01-02,1,タンポポ,1,ハナコ,7,1,0,C_0001.png,"), lines[2]
assert lines[4].startswith("2009-13-05,") and ",0,1,D_0001.png," in lines[4], lines[4]
PY
"$VEKSS" history --csv --category crops "$f" | head -1 | grep -q ',ファイル,カブ,' ||
  fail "crops header"

text=$("$VEKSS" history "$f")
grep -q "4 photos" <<<"$text" || fail "text count: $text"
grep -q "C_0001.png" <<<"$(grep '(repeat)' <<<"$text")" || fail "text repeat: $text"
grep -q "ヤギ 2" <<<"$text" || fail "text counts: $text"

# A folder without photos is no failure: an empty history.
mkdir "$dir/empty"
[ "$("$VEKSS" history --json "$dir/empty")" = "[]" ] || fail "empty folder"

set +e
"$VEKSS" history "$dir/nowhere" 2>"$dir/err"; [ $? -eq 1 ] || fail "missing folder"
grep -q "nowhere" "$dir/err" || fail "no folder in the message"
"$VEKSS" history --json --csv "$f" >/dev/null 2>&1; [ $? -eq 2 ] || fail "--json with --csv"
"$VEKSS" history --category cats "$f" >/dev/null 2>&1; [ $? -eq 2 ] || fail "unknown category"
"$VEKSS" history >/dev/null 2>&1; [ $? -eq 2 ] || fail "no folder"
echo "cli history: ok"
