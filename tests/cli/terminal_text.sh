#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: what a file name or a capture's payload brings reaches the terminal escaped in
# every command (no control character, no invisible or reordering character, no raw line
# break, no invalid UTF-8), and the JSON forms stay valid UTF-8 JSON whatever the names hold.
source "$(dirname "$0")/lib.sh" "$1"
export VEKSSEDIT_DATA_DIR
VEKSSEDIT_DATA_DIR="$(cd "$(dirname "$VEKSS")" && pwd)"

python3 - "$VEKSS" "$dir" <<'PY'
import json, os, subprocess, sys

vekss, scratch = sys.argv[1].encode(), sys.argv[2].encode()

def run(*args, code=None):
    done = subprocess.run([vekss, *args], capture_output=True)
    if code is not None and done.returncode != code:
        sys.exit(f"FAIL: {args} exited {done.returncode}: {done.stderr!r}")
    return done

# Each name as the terminal must show it.
table = [
    (b"a\nb", rb"a\nb"),
    (b"\tx\r", rb"\tx\r"),
    (b"\x1b[31mred", rb"\033[31mred"),
    (b"del\x7f", rb"del\177"),
    ("c1\u009b2J".encode(), rb"c1\302\2332J"),
    (b"bad\xff\xfe", rb"bad\377\376"),
    (b"overlong\xc0\xaf", rb"overlong\300\257"),
    (b"surrogate\xed\xa0\x80", rb"surrogate\355\240\200"),
    (b"cut\xe3\x83", rb"cut\343\203"),
    (b"back\\slash", rb"back\\slash"),
    ("exe\u202egnp.png".encode(), rb"exe\u202Egnp.png"),
    ("\u202a\u202b\u202c\u202d".encode(), rb"\u202A\u202B\u202C\u202D"),
    ("\u2066i\u2067i\u2068i\u2069".encode(), rb"\u2066i\u2067i\u2068i\u2069"),
    ("lrm\u200erlm\u200falm\u061c".encode(), rb"lrm\u200Erlm\u200Falm\u061C"),
    ("zw\u200bsp\u200cnj\u200dj\u2060\ufeff".encode(), rb"zw\u200Bsp\u200Cnj\u200Dj\u2060\uFEFF"),
    ("soft\u00adhyphen\u2028line\u2029para".encode(), rb"soft\u00ADhyphen\u2028line\u2029para"),
    ("tag\U000e0041\U000e007f".encode(), rb"tag\U000E0041\U000E007F"),
    # Japanese stays as it is, a kanji with its variation selector included.
    ("ハナコの牧場・葛\U000e0100城".encode(), "ハナコの牧場・葛\U000e0100城".encode()),
]
folder = os.path.join(scratch, b"t")
os.mkdir(folder)
for raw, shown in table:
    path = os.path.join(folder, raw)
    out = run(b"info", path, code=1).stdout
    if out != os.path.join(folder, shown) + b": unreadable\n":
        sys.exit(f"FAIL: info shows {raw!r} as {out!r}, not {shown!r}")

# The same names in the messages of the other commands that name a file.
forged = "x\nvekss: \u202efake\x1b[2J".encode()
escaped = rb"x\nvekss: \u202Efake\033[2J"
missing = os.path.join(scratch, forged)
dlz = os.path.join(scratch, forged + b".dlz")
os.symlink(os.path.join(os.environ["VEKSSEDIT_DATA_DIR"].encode(), b"Common.dlz"), dlz)
capture = os.path.join(scratch, b"c_1.png")
run(b"make-capture", b"-o", capture, code=0)
for args, stream in [
    ((b"info", missing), "stderr"),
    ((b"scan", missing), "stderr"),
    ((b"history", missing), "stderr"),
    ((b"archive", missing), "stderr"),
    ((b"archive", dlz), "stdout"),
    ((b"archive", dlz, b"--extract", forged, b"-o", os.path.join(scratch, b"e")), "stderr"),
    ((b"archive", dlz, b"--contact-sheet", os.path.join(missing, b"s.png")), "stderr"),
    ((b"profile", missing, b"-o", os.path.join(scratch, b"p.png")), "stderr"),
    ((b"profile", capture, b"-o", forged + b".txt"), "stderr"),
    ((b"compose", missing, b"-o", os.path.join(scratch, b"p.png")), "stderr"),
    ((b"export", capture, b"-o", os.path.join(missing, b"p.png")), "stderr"),
    ((b"export", capture, b"-o", forged + b".txt"), "stderr"),
    ((b"export-all", missing, b"-o", os.path.join(scratch, b"all")), "stderr"),
    ((b"info", capture, b"--" + forged), "stderr"),
]:
    done = run(*args)
    text = getattr(done, stream)
    if escaped not in text or forged in text or b"\x1b" in text or "\u202e".encode() in text:
        sys.exit(f"FAIL: {args} printed {text!r}")

# Names in a folder and in the payload cannot add list lines of their own: every picture of
# `scan` keeps the lines of its wording, `history` one line a photo.
shots = os.path.join(scratch, b"s")
os.mkdir(shots)
run(b"make-capture", b"-o", os.path.join(shots, b"a\n\n  [9] 1 x 1\n    FAKE_1.png"),
    b"--player", "ハ\nFAKE\u202e".encode(), code=0)
run(b"make-capture", b"-o", os.path.join(shots, "r\u202egnp.exe_1.png".encode()), code=0)
run(b"make-capture", b"-o", os.path.join(shots, b"bad\xff_1.png"), b"--name", b"N\xff(1/1)",
    code=0)
run(b"make-capture", b"-o", os.path.join(shots, b"title\x1b_1.png"), b"--kind", b"title",
    b"--title", "ハ\u202eナ".encode(), code=0)
scan = run(b"scan", shots, code=0).stdout
lines = scan.split(b"\n")
assert len(lines) == 1 + 3 * 5 + 4 + 1, scan.decode(errors="replace")  # a title has two
assert not any(line.startswith(b"    FAKE") or line.startswith(b"FAKE") for line in lines), scan
assert rb"\nFAKE\u202E" in scan and rb"a\n\n  [9] 1 x 1\n    FAKE" in scan, scan
assert rb"r\u202Egnp.exe" in scan and rb"bad\377" in scan, scan
history = run(b"history", shots, code=0).stdout
assert len(history.split(b"\n")) == 1 + 3 + 1, history
for text in (scan, history):
    assert b"\x1b" not in text and "\u202e".encode() not in text and b"\xff" not in text, text
    text.decode("utf-8")

# JSON keeps the true text (controls escaped by JSON itself), always valid UTF-8: a name that
# is not UTF-8 is repaired, never fatal.
for args in [(b"scan", b"--json", shots), (b"history", b"--json", shots),
             (b"info", b"--json", *sorted(os.path.join(shots, n) for n in os.listdir(shots))),
             (b"archive", b"--json", dlz),
             (b"export-all", b"--json", shots, b"-o", os.path.join(scratch, b"all"))]:
    document = json.loads(run(*args, code=0).stdout.decode("utf-8"))
    texts = []
    def collect(value):
        if isinstance(value, dict):
            value = list(value.values())
        if isinstance(value, list):
            for item in value:
                collect(item)
        elif isinstance(value, str):
            texts.append(value)
    collect(document)
    assert any("\u202e" in text for text in texts), (args, texts)
    if args[0] in (b"history", b"info"):
        assert any("ハ\nFAKE\u202e" in text for text in texts), (args, texts)
    if args[0] == b"scan":
        # A list line shows each name on one line, as the window's list does.
        assert any("ハ\ufffdFAKE\u202e" in text for text in texts), (args, texts)
        assert all(text.count("\n") <= 2 for text in texts if "撮影" in text), (args, texts)
print("cli terminal text: ok")
PY
