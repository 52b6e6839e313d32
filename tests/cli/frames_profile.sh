#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: framed exports, profile sheets and the archive listing.
source "$(dirname "$0")/lib.sh" "$1"

"$VEKSS" make-capture --samples "$dir/s"
"$VEKSS" export "$dir/s/Pano2x2_0001.png" --frame 0 --comment "やあ" -o "$dir/framed.png"
"$VEKSS" export "$dir/s/Ranch1_0001.png" -o "$dir/marked.png"
# The frame placed at a point, as the window places it, then shifted inside the 800 x 544
# panorama.
"$VEKSS" export "$dir/s/Pano2x2_0001.png" --frame 0 --comment "やあ" --frame-at 0,0 -o "$dir/at0.png"
cmp -s "$dir/framed.png" "$dir/at0.png" || fail "--frame-at 0,0 differs from the default place"
"$VEKSS" export "$dir/s/Pano2x2_0001.png" --frame 0 --frame-at 400,300 -o "$dir/over.png"
"$VEKSS" export "$dir/s/Pano2x2_0001.png" --frame 0 --frame-at 320,272 -o "$dir/corner.png"
cmp -s "$dir/over.png" "$dir/corner.png" || fail "a frame over the edge is not shifted inside"
"$VEKSS" export "$dir/s/Pano2x2_0001.png" --frame 0 -o "$dir/plain0.png"
cmp -s "$dir/over.png" "$dir/plain0.png" && fail "--frame-at is ignored"
"$VEKSS" profile "$dir/s/Ranch1_0001.png" -o "$dir/sheet.png" --design 1 --category 2
"$VEKSS" profile "$dir/s/Ranch1_0001.png" -o "$dir/custom.png" --category 3 --select ヤギ,カブ \
  --background black
# Exports and sheets are plain pictures: the hidden stream does not travel with them.
"$VEKSS" info --json "$dir/framed.png" "$dir/marked.png" "$dir/sheet.png" "$dir/custom.png" \
  > "$dir/info.json"
python3 - "$dir/info.json" <<'PY'
import json, sys
files = json.load(open(sys.argv[1]))
assert [f["status"] for f in files] == ["not-capture"] * 4, files
PY

/usr/bin/python3 - "$dir" <<'PY'
import struct, sys, zlib
def ihdr(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    w, h, depth, colour = struct.unpack('>IIBB', data[16:26])
    return w, h, depth, colour, b'tRNS' in data
d = sys.argv[1]
assert ihdr(d + '/framed.png')[:2] == (480, 272), ihdr(d + '/framed.png')
assert ihdr(d + '/marked.png')[:2] == (480, 272)
w, h, depth, colour, trns = ihdr(d + '/sheet.png')
assert depth == 8 and colour == 2 and trns and w == 360, (w, h, depth, colour, trns)
w, h, depth, colour, trns = ihdr(d + '/custom.png')
assert depth == 8 and colour == 2 and trns, (w, h, depth, colour, trns)
PY

# Failures: an unknown frame, a title screen has no ranch, unknown kinds, a missing archive.
set +e
"$VEKSS" export "$dir/s/Ranch1_0001.png" --frame 99 -o "$dir/x.png" 2>/dev/null; [ $? -eq 1 ] || fail "frame 99"
"$VEKSS" export "$dir/s/Pano2x2_0001.png" --frame 0 --frame-at 1:2 -o "$dir/x.png" 2>/dev/null
[ $? -eq 2 ] || fail "--frame-at without a comma"
"$VEKSS" profile "$dir/s/Title_0001.png" -o "$dir/x.png" 2>/dev/null; [ $? -eq 1 ] || fail "title profile"
"$VEKSS" profile "$dir/s/Ranch1_0001.png" --category 3 --select Unicorn -o "$dir/x.png" 2>/dev/null
[ $? -eq 2 ] || fail "unknown kind"
[ ! -e "$dir/x.png" ] || fail "a refused command wrote a file"
"$VEKSS" archive "$dir/none.dlz" 2>/dev/null; [ $? -eq 1 ] || fail "missing archive"
set -e
"$VEKSS" archive Common.dlz --json | /usr/bin/python3 -c '
import json, sys
a = json.load(sys.stdin)
names = {e["name"] for e in a["entries"]}
assert {"P_PILM", "H_PILM", "P_CR", "H_CR", "P", "H"} <= names, names
assert len([s for s in a["strings"] if s["id"] >= 500]) >= 8'
echo "cli frames/profile: ok"
