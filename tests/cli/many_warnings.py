#!/usr/bin/env python3
"""Checks that tuk check -W reports many warnings in time linear in the report.

Usage: many_warnings.py TOOL

Each text below gives a warning on nearly every entry: on many short lines, on one long line,
and on a long line whose warnings each have a note on another long line. Finding each place
from the start of the text, or of its line, takes minutes on these; the limit is a minute. Every
warning must be there, and every caret must stand under the key that it names.
"""

import re
import subprocess
import sys

HEADER = re.compile(rb'^-: Line (\d+), column (\d+): (warning: "(.*)" is given|note: )')


def misplaced(report):
    """The places of the report whose caret does not stand at "KEY =", KEY being the one that
    their warning names."""
    lines = report.split(b"\n")
    wrong = []
    key = None
    for i, line in enumerate(lines):
        m = HEADER.match(line)
        if not m:
            continue
        key = m[4] or key
        if i + 2 < len(lines) and not HEADER.match(lines[i + 1]):
            shown, caret = lines[i + 1], lines[i + 2]
            if not shown[caret.index(b"^"):].startswith(key + b" ="):
                wrong.append((int(m[1]), int(m[2])))
    return wrong


def check(tool, name, text, warnings):
    try:
        run = subprocess.run([tool, "check", "-W", "-"], input=text.encode(),
                             capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        print(f"{name}: no report within a minute")
        return False
    failures = []
    if run.returncode != 0:
        failures.append(f"exit status {run.returncode}")
    found = run.stderr.count(b": warning: ")
    if found != warnings:
        failures.append(f"{found} warnings, expected {warnings}")
    wrong = misplaced(run.stderr)
    if wrong:
        failures.append(f"{len(wrong)} carets not under their key, the first at {wrong[0]}")
    for failure in failures:
        print(f"{name}: {failure}")
    return not failures


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    keys = " ".join(f"k{i} = 1" for i in range(40_000))
    cases = [
        ("short lines", "a = 1\n" * 200_000, 199_999),
        ("one long line", "a = 1 " * 100_000 + "\n", 99_999),
        ("notes on another long line", f"{keys}\n{keys}\n", 40_000),
    ]
    ok = [check(tool, *case) for case in cases]
    sys.exit(0 if all(ok) else 1)


if __name__ == "__main__":
    main()
