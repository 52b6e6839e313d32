#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming file and line, when C++ code calls a std::filesystem operation in a form that
# throws: every call of one that has a std::error_code overload must pass a std::error_code
# (a variable declared as one in the same file), directory iterators are advanced with
# increment(error) rather than by a range-for or ++, and no `using` brings the namespace in
# unqualified. A heuristic, not a parser: a line may say `filesystem-check: nothrow` with the
# reason when a call is known not to throw (an overload on a file_status, for instance).
# Checks itself on built-in samples first, so a check that finds nothing fails loudly.
# Usage: check-filesystem-calls.sh [source folder]
set -euo pipefail
folder="${1:-$(dirname "$0")/../src}"
exec python3 - "$(dirname "$0")" "$folder" <<'PY'
import re
import sys

THROWING = {
    "absolute", "canonical", "copy", "copy_file", "copy_symlink", "create_directories",
    "create_directory", "create_directory_symlink", "create_hard_link", "create_symlink",
    "current_path", "equivalent", "exists", "file_size", "hard_link_count", "is_block_file",
    "is_character_file", "is_directory", "is_empty", "is_fifo", "is_other", "is_regular_file",
    "is_socket", "is_symlink", "last_write_time", "permissions", "proximate", "read_symlink",
    "relative", "remove", "remove_all", "rename", "resize_file", "space", "status",
    "symlink_status", "temp_directory_path", "weakly_canonical", "directory_iterator",
    "recursive_directory_iterator", "directory_entry",
}
# directory_entry's members that throw unless given an error_code.
MEMBERS = {
    "exists", "is_directory", "is_regular_file", "is_symlink", "file_size", "status",
    "symlink_status", "last_write_time", "hard_link_count", "refresh", "is_block_file",
    "is_character_file", "is_fifo", "is_other", "is_socket", "replace_filename", "assign",
}
ITERATORS = ("directory_iterator", "recursive_directory_iterator")


def strip(text):
    """Blanks comments and string and character literals, keeping line breaks and offsets."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c == "'" and i and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
            out.append(c)  # a digit separator
            i += 1
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else " " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def arguments(text, open_at):
    """The top-level arguments of the call whose "(" is at open_at, or None."""
    depth = 0
    args = []
    start = open_at + 1
    for i in range(open_at, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[start:i].strip())
                return [a for a in args if a]
        elif c == "," and depth == 1:
            args.append(text[start:i].strip())
            start = i + 1
    return None


def check(name, source):
    problems = []
    raw_lines = source.split("\n")
    text = strip(source)
    line_of = lambda offset: text.count("\n", 0, offset) + 1
    allowed = lambda line: "filesystem-check: nothrow" in raw_lines[line - 1]

    def report(offset, what):
        line = line_of(offset)
        if not allowed(line):
            problems.append(f"{name}:{line}: {what}")

    aliases = ["std::filesystem"]
    aliases += re.findall(r"namespace\s+(\w+)\s*=\s*(?:::)?std::filesystem\s*;", text)
    codes = set(re.findall(r"\berror_code\s*&?\s*(\w+)", text))
    for m in re.finditer(r"\busing\s+(namespace\s+)?(?:::)?std::filesystem\b(?!::path\b)", text):
        report(m.start(), "brings std::filesystem in unqualified: call it by its namespace")
    prefix = "|".join(re.escape(a) for a in aliases)
    call = re.compile(r"(?<![\w:])(?:" + prefix + r")::(\w+)\s*(\(|\{)")
    for m in call.finditer(text):
        function = m.group(1)
        if function not in THROWING:
            continue
        args = arguments(text, m.end() - 1)
        if args is None:
            continue
        if not args or args[-1] not in codes:
            report(m.start(), f"{function} without a std::error_code throws")
    # Iterators and entries declared with their arguments: "directory_iterator it(path)".
    declared = re.compile(r"(?<![\w:])(?:" + prefix + r")::((?:recursive_)?directory_iterator|directory_entry)\s+\w+\s*(\(|\{)")
    for m in declared.finditer(text):
        args = arguments(text, m.end() - 1)
        if args and args[-1] not in codes:
            report(m.start(), f"{m.group(1)} without a std::error_code throws")
    # Range-for and ++ advance an iterator with the throwing increment.
    for m in re.finditer(r"\bfor\s*\(([^;{}]*?):([^;{}]*)\)", text):
        if any(i in m.group(2) for i in ITERATORS):
            report(m.start(), "a range-for over a directory iterator throws on advancing")
    iterators = set(re.findall(r"\b(?:recursive_)?directory_iterator\s+(\w+)\s*[({=;]", text))
    iterators |= set(re.findall(r"\bauto\s+(\w+)\s*=\s*[\w:]*directory_iterator\b", text))
    for it in iterators:
        for m in re.finditer(r"\+\+\s*" + it + r"\b|\b" + it + r"\s*\+\+|std::next\s*\(\s*" + it + r"\b", text):
            report(m.start(), f"++ on a directory iterator throws: use {it}.increment(error)")
    # directory_entry's members, in files that use std::filesystem at all.
    if "filesystem" in text:
        member = re.compile(r"(?:\.|->)\s*(" + "|".join(sorted(MEMBERS)) + r")\s*\(\s*\)")
        for m in member.finditer(text):
            report(m.start(), f"{m.group(1)}() without a std::error_code throws")
    return problems


SAMPLES_BAD = {
    "plain call": "namespace fs = std::filesystem;\nbool f(){ return fs::exists(p); }",
    "full name": "bool f(){ return std::filesystem::is_directory(p); }",
    "a code but not passed": "std::error_code e;\nvoid f(){ std::filesystem::create_directories(p); }",
    "several lines": "std::error_code e;\nvoid f(){ std::filesystem::rename(a,\n  b); }",
    "iterator without code": "void f(){ std::filesystem::directory_iterator it(p); }",
    "range-for": "std::error_code e;\nvoid f(){ for (auto& x : std::filesystem::directory_iterator(p, e)) {} }",
    "increment": "std::error_code e;\nvoid f(){ std::filesystem::directory_iterator it(p, e); ++it; }",
    "using": "using namespace std::filesystem;",
    "member": "#include <filesystem>\nbool f(const std::filesystem::directory_entry& d){ return d.is_directory(); }",
    "braces": "auto x = std::filesystem::directory_iterator{p};",
}
SAMPLES_GOOD = {
    "with code": "namespace fs = std::filesystem;\nstd::error_code error;\nbool f(){ return fs::exists(p, error); }",
    "in a comment": "// std::filesystem::exists(p) throws\nconst char* s = \"fs::remove(p)\";",
    "path only": "auto q = std::filesystem::path(p).lexically_normal().string();",
    "increment with code": "std::error_code e;\nvoid f(){ std::filesystem::directory_iterator it(p, e); it.increment(e); }",
    "allowed": "bool f(){ return std::filesystem::is_directory(st); } // filesystem-check: nothrow, a file_status",
}


# The shared part sits beside this script; no bytecode is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from source_check import run  # noqa: E402

sys.exit(run("check-filesystem-calls", check, SAMPLES_BAD, SAMPLES_GOOD, sys.argv[2]))
PY
