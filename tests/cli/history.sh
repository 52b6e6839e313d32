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

# The ranches of several players: listed by photo count, one kept with --ranch.
m="$dir/m"
mkdir "$m"
ranch() { "$VEKSS" make-capture -o "$m/$1" --kind photo --player "$2" --nickname "$3" "${@:4}"; }
ranch T1_0001.png タロウ タロ --shot-date 9,1,1 --items 350
ranch M1_0001.png ミドリ ミド --shot-date 9,1,1 --items 350
ranch T2_0001.png タロウ タロ --shot-date 9,1,1 --items 350
ranch M2_0001.png ミドリ ミド --shot-date 9,2,1 --items 350,351
ranch M3_0001.png ミドリ ミド --shot-date 9,3,1 --items 350,351,352
ranch K1_0001.png Ken K --shot-date 9,2,2
ranch K2_0001.png Ken Kent --shot-date 9,2,3
"$VEKSS" history --ranches --json "$m" > "$dir/ranches.json"
python3 - "$dir/ranches.json" <<'PY'
import json, sys
ranches = [(r["name"], r["nickname"], r["photos"]) for r in json.load(open(sys.argv[1]))]
assert ranches == [("ミドリ", "ミド", 3), ("タロウ", "タロ", 2), ("Ken", "K", 1),
                   ("Ken", "Kent", 1)], ranches
PY
grep -qx "ミドリ (ミド)  3 photos" <<<"$("$VEKSS" history --ranches "$m")" || fail "--ranches text"
"$VEKSS" history --json --ranch タロウ "$m" > "$dir/taro.json"
python3 - "$dir/taro.json" <<'PY'
import json, sys
rows = json.load(open(sys.argv[1]))
# Only タロウ's photos, the second of the same moment a repeat of the first.
assert [r["file"] for r in rows] == ["T1_0001.png", "T2_0001.png"], rows
assert [r["repeat"] for r in rows] == [False, True] and rows[0]["nickname"] == "タロ"
PY
[ "$("$VEKSS" history --csv --ranch ミドリ "$m" | wc -l)" -eq 4 ] || fail "--ranch csv"
"$VEKSS" history --json --ranch Ken --nickname Kent "$m" | grep -q K2_0001 ||
  fail "--nickname"

# A folder without photos is no failure: an empty history.
mkdir "$dir/empty"
[ "$("$VEKSS" history --json "$dir/empty")" = "[]" ] || fail "empty folder"

set +e
"$VEKSS" history "$dir/nowhere" 2>"$dir/err"; [ $? -eq 1 ] || fail "missing folder"
grep -q "nowhere" "$dir/err" || fail "no folder in the message"
"$VEKSS" history --json --csv "$f" >/dev/null 2>&1; [ $? -eq 2 ] || fail "--json with --csv"
"$VEKSS" history --category cats "$f" >/dev/null 2>&1; [ $? -eq 2 ] || fail "unknown category"
"$VEKSS" history >/dev/null 2>&1; [ $? -eq 2 ] || fail "no folder"
"$VEKSS" history --ranch ハナコ "$m" 2>"$dir/err"; [ $? -eq 1 ] || fail "unknown ranch"
grep -q "no ranch of ハナコ" "$dir/err" || fail "unknown ranch message: $(cat "$dir/err")"
"$VEKSS" history --ranch Ken "$m" 2>"$dir/err"; [ $? -eq 1 ] || fail "two ranches of Ken"
grep -q "Kent" "$dir/err" || fail "ambiguous ranch message: $(cat "$dir/err")"
"$VEKSS" history --nickname K "$m" >/dev/null 2>&1; [ $? -eq 2 ] || fail "--nickname alone"
echo "cli history: ok"
