#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: vekss make-capture, info and scan on a generated folder.
source "$(dirname "$0")/lib.sh" "$1"

"$VEKSS" make-capture --samples "$dir/s"
"$VEKSS" make-capture -o "$dir/p.png" --kind photo --name "Farm(1/1)" --player "ハナコ" \
  --game-date 1,1,5 --items 350:2,359:7,500 --badge 99 --badge-flag
"$VEKSS" make-capture -o "$dir/t.png" --kind title --title "ハナ"

json=$("$VEKSS" info --json "$dir/p.png" "$dir/t.png" "$dir/s/snapshot.png")
python3 - "$json" <<'PY'
import json, sys
files = json.loads(sys.argv[1])
photo, title, plain = files
assert photo["status"] == "capture" and photo["kind"] == "photo", photo
assert photo["documentTitle"] == "1年ブドウ月5日ハナコ", photo["documentTitle"]
assert photo["pictureSize"] == [480, 272] and photo["blockLayout"] == [1, 1]
ranch = photo["ranch"]
assert ranch["badgeValue"] == 99 and ranch["badgeFlag"] is True
kinds = {k["name"]: k for k in ranch["kinds"]}
assert kinds["ヤギ"]["count"] == 2 and kinds["ヤギ"]["marks"] == [2], kinds
assert kinds["ネコ"]["category"] == 1
assert title["kind"] == "title" and title["title"] == "ハナ" and title["ranch"] is None
assert title["documentTitle"] == "タイトル画面「ハナ」"
assert plain["status"] == "not-capture"
PY

"$VEKSS" scan --json "$dir/s" > "$dir/scan.json"
python3 - "$dir/scan.json" <<'PY'
import json, sys
scan = json.load(open(sys.argv[1]))
assert len(scan["entries"]) == 45, len(scan["entries"])
lines = scan["lines"]
assert [l["size"] for l in lines][:2] == [[800, 544], [1760, 816]], lines
assert lines[5]["text"] == "タイトル画面\n◆「サアマハヤ」"
assert all(l["chosen"] for l in lines)
PY
# The text form words every line as the browser does (it builds the line from escaped names).
"$VEKSS" scan "$dir/s" > "$dir/scan.txt"
python3 - "$dir/scan.json" "$dir/scan.txt" <<'PY'
import json, sys
lines = json.load(open(sys.argv[1]))["lines"]
head, body = open(sys.argv[2]).read().split("\n", 1)
assert head.endswith(": 45 capture files, %d pictures" % len(lines)), head
expected = "".join("\n  [%d] %d x %d\n    %s\n" % (l["group"], *l["size"],
                   l["text"].replace("\n", "\n    ")) for l in lines)
assert body == expected, body
PY

# Failures: unreadable files exit 1 with a message, bad usage exits 2.
printf 'junk' > "$dir/junk.png"
if "$VEKSS" info "$dir/junk.png" 2> "$dir/err"; then fail "junk accepted"; fi
grep -q "junk.png" "$dir/err" || fail "no file name in the message"
# A capture with a chunk before its IHDR is no PNG, so no capture either.
python3 - "$dir/p.png" "$dir/early.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
body = b'tEXt' + b'Comment\0early'
chunk = struct.pack('>I', len(body) - 4) + body + struct.pack('>I', zlib.crc32(body))
open(sys.argv[2], 'wb').write(data[:8] + chunk + data[8:])
PY
if "$VEKSS" info "$dir/early.png" 2> "$dir/err"; then fail "a chunk before IHDR was read"; fi
set +e
"$VEKSS" scan "$dir/nowhere" 2>/dev/null; [ $? -eq 1 ] || fail "missing folder"
"$VEKSS" info 2>/dev/null; [ $? -eq 2 ] || fail "usage"
"$VEKSS" frobnicate 2>/dev/null; [ $? -eq 2 ] || fail "unknown command"
echo "cli info/scan: ok"
