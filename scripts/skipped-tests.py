#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: skipped-tests.py RESULTS.xml...
# Prints one line naming every skipped test in ctest's JUnit results (ctest --output-junit):
# the tests that did not run (a skip exit code) with the reason they gave, and the test
# functions a suite that passed skipped itself (Qt Test's "SKIP", GoogleTest's "SKIPPED").
# Files that do not exist are left out, so a run that stopped early still gets its line.
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

IN_SUITE = re.compile(r"^(?:SKIP\s+: (\S+)|\[  SKIPPED \] (\S+))", re.MULTILINE)


def skips(path):
    found = []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        name = case.get("name", "?")
        output = case.findtext("system-out") or ""
        if case.get("status") == "notrun" or case.find("skipped") is not None:
            reasons = [line.strip() for line in output.splitlines()
                       if line.strip().startswith("skipped:")]
            found.append(f"{name} ({reasons[0]})" if reasons else name)
            continue
        inner = sorted({match[0] or match[1] for match in IN_SUITE.findall(output)})
        found.extend(f"{name}: {function}" for function in inner)
    return found


def main(paths):
    found = []
    for path in paths:
        try:
            skipped = skips(path)
        except FileNotFoundError:
            continue
        # Several runs name the same tests: say which run skipped each.
        if len(paths) > 1:
            run = os.path.basename(os.path.dirname(os.path.abspath(path)))
            skipped = [f"{entry} [{run}]" for entry in skipped]
        found.extend(skipped)
    if found:
        print(f"Skipped tests ({len(found)}): " + "; ".join(found))
    else:
        print("Skipped tests: none")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
