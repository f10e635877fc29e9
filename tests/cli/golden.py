#!/usr/bin/env python3
"""Runs the tuk command for one golden case and compares what it does with what is expected.

Usage: golden.py TOOL CASE [--update]

CASE is a folder holding:
  args     the arguments, one a line (paths relative to the repository's root, where it runs)
  stdin    what standard input holds (optional; empty when absent)
  stdout   the expected standard output (optional; empty when absent)
  stderr   the expected standard error (optional; empty when absent)
  status   the expected exit status (optional; 0 when absent)
Outputs are compared byte for byte. --update writes what the command did as the expectation.
"""

import difflib
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def read(path, default=b""):
    return path.read_bytes() if path.exists() else default


def write(path, data, default=b""):
    if data == default:
        path.unlink(missing_ok=True)
    else:
        path.write_bytes(data)


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "--update"):
        sys.exit(__doc__)
    tool, case = sys.argv[1], pathlib.Path(sys.argv[2])
    args = read(case / "args").decode().splitlines()
    run = subprocess.run([tool, *args], cwd=ROOT, input=read(case / "stdin"),
                         capture_output=True, timeout=60)
    got = {"stdout": run.stdout, "stderr": run.stderr, "status": b"%d\n" % run.returncode}
    defaults = {"stdout": b"", "stderr": b"", "status": b"0\n"}
    if len(sys.argv) == 4:
        for name, data in got.items():
            write(case / name, data, defaults[name])
        return
    failed = False
    for name, data in got.items():
        want = read(case / name, defaults[name])
        if data != want:
            failed = True
            lines = [d.decode(errors="backslashreplace").splitlines(keepends=True)
                     for d in (want, data)]
            sys.stdout.writelines(difflib.unified_diff(*lines, f"expected {name}", f"got {name}"))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
