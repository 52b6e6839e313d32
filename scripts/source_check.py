# SPDX-License-Identifier: GPL-3.0-or-later
"""What the source checks of scripts/ share: a check tries itself on samples it must find and
samples it must pass over, then reads every C++ file under a folder and names each problem."""
import os
import sys

SOURCE_ENDINGS = (".cpp", ".h", ".inc", ".hpp", ".cc")


def self_test(name, check, samples_bad, samples_good):
    failures = [f"missed: {k}" for k, v in samples_bad.items() if not check(k, v)]
    failures += [f"wrongly found: {k}: {check(k, v)}" for k, v in samples_good.items() if check(k, v)]
    for f in failures:
        print(f"{name} self-test: {f}", file=sys.stderr)
    return not failures


def run(name, check, samples_bad, samples_good, folder, summary=None):
    """0 when no file under folder has a problem; otherwise prints them (and summary(count))."""
    if not self_test(name, check, samples_bad, samples_good):
        return 1
    problems = []
    files = 0
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for n in sorted(names):
            if n.endswith(SOURCE_ENDINGS):
                path = os.path.join(root, n)
                with open(path, encoding="utf-8", errors="replace") as f:
                    problems += check(os.path.relpath(path, folder), f.read())
                files += 1
    if files == 0:
        print(f"{name}: no sources under {folder}", file=sys.stderr)
        return 1
    for p in problems:
        print(p, file=sys.stderr)
    if problems and summary:
        print(f"{name}: {summary(len(problems))}", file=sys.stderr)
    return 1 if problems else 0
