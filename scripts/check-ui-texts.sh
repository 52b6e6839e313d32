#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming file, line and literal, on a Japanese string or character literal in the Qt
# application's sources: every text the user sees comes from the text table in src/res
# (loadString, commandMenuText). Comments do not count; every kind of literal does (plain,
# u8, u, U, L, raw, and characters written as \u, \U, \x or octal escapes). Checks itself on
# built-in samples first, so a check that finds nothing fails loudly.
# Usage: check-ui-texts.sh [folder of the Qt sources]
set -euo pipefail
folder="${1:-$(dirname "$0")/../src/ui}"
exec python3 - "$(dirname "$0")" "$folder" <<'PY'
import re
import sys

# Hiragana, katakana, CJK ideographs and punctuation, full-width and half-width forms.
JAPANESE = re.compile("[\u3000-\u30ff\u31f0-\u31ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]")
PREFIX = re.compile(r"(u8|u|U|L)?(R)?$")
ESCAPE = re.compile(r"\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]+|[0-7]{1,3}|.)", re.DOTALL)
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "0": "\0"}


def decode(body):
    """The characters a literal's body stands for; byte escapes are read as UTF-8."""
    out = bytearray()
    last = 0
    for m in ESCAPE.finditer(body):
        out += body[last:m.start()].encode("utf-8")
        e = m.group(1)
        if e[0] in "uU":
            out += chr(int(e[1:], 16)).encode("utf-8", "replace")
        elif e[0] == "x":
            out.append(int(e[1:], 16) & 0xFF)
        elif e[0] in "01234567":
            out.append(int(e, 8) & 0xFF)
        else:
            out += SIMPLE.get(e, e).encode("utf-8")
        last = m.end()
    out += body[last:].encode("utf-8")
    return out.decode("utf-8", "replace")


def literals(text):
    """(offset, body, raw) of every string and character literal outside comments."""
    found = []
    i = 0
    n = len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif text[i] in "\"'":
            quote = text[i]
            # The identifier right before the quote: a prefix (u8, R, ...) or a name.
            k = i
            while k and (text[k - 1].isalnum() or text[k - 1] == "_"):
                k -= 1
            word = text[k:i]
            prefix = PREFIX.match(word) if word else None
            if quote == "'" and word and not prefix:
                i += 1  # a digit separator: 1'000
                continue
            if quote == '"' and prefix and prefix.group(2):
                m = re.match(r'"([^()\\\s]{0,16})\(', text[i:])
                if m:
                    close = ")" + m.group(1) + '"'
                    end = text.find(close, i + m.end())
                    end = n if end < 0 else end
                    found.append((i, text[i + m.end():end], True))
                    i = min(n, end + len(close))
                    continue
            j = i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            found.append((i, text[i + 1:j], False))
            i = j + 1
        else:
            i += 1
    return found


def check(name, source):
    problems = []
    for offset, body, raw in literals(source):
        shown = body if raw else decode(body)
        if JAPANESE.search(shown):
            line = source.count("\n", 0, offset) + 1
            problems.append(f"{name}:{line}: a text in the code, not from the text table: "
                            "\"" + body[:40].replace("\n", "\\n") + "\"")
    return problems


SAMPLES_BAD = {
    "plain": 'auto t = "開く";',
    "QStringLiteral": 'setWindowTitle(QStringLiteral("プロフィール出力"));',
    "u8": 'auto t = u8"ファイル(&F)";',
    "u": 'auto t = u"カテゴリ";',
    "wide character": "auto c = L'犬';",
    "raw": 'auto t = R"(白)";',
    "raw with a delimiter over lines": 'auto t = u8R"x(first\n"黒")x";',
    "escaped": 'auto t = "\\u958b\\u304f";',
    "escaped bytes": 'auto t = "\\xe9\\x96\\x8b";',
    "after a comment on the line": 'f(/* text */ "出力");',
    "full-width punctuation": 'auto t = "（見つかりません）";',
}
SAMPLES_GOOD = {
    "comment": '// "開く" opens a capture\nauto t = "open";',
    "block comment": '/* 開く\n "出力" */ auto n = 1\'000;',
    "quote in a character": "auto q = '\"'; // 開く\nauto t = \"ok\";",
    "raw holding quotes": 'auto t = R"(ok "quoted")"; // 開く',
    "comment after a string": 'auto t = "a//b"; // 出力',
    "escaped quote": 'auto t = "say \\"hi\\""; // 出力',
    "latin": 'auto t = "25%\\t(&1) × …";',
}


# The shared part sits beside this script; no bytecode is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from source_check import run  # noqa: E402

sys.exit(run("check-ui-texts", check, SAMPLES_BAD, SAMPLES_GOOD, sys.argv[2],
             summary=lambda count: f"{count} texts to move into src/res/Strings.cpp"))
PY
