#!/usr/bin/env python3
"""Checks that the tuk command reports running out of memory and exits 2 instead of aborting.

Usage: out_of_memory.py TOOL

The command runs with its address space limited to 64 MiB (so not under a sanitizer, which
needs far more). A text two million levels deep needs several times that to parse (a node of a
few dozen bytes a level at least): the parse fails and the command says "FILE: out of memory".
A file of a gigabyte cannot even be read: the command says "tuk: out of memory".
"""

import pathlib
import resource
import subprocess
import sys
import tempfile

LIMIT = 64 << 20
DEPTH = 2_000_000


def run(tool, args):
    def child():
        resource.setrlimit(resource.RLIMIT_AS, (LIMIT, LIMIT))

    return subprocess.run([tool, *args], stdin=subprocess.DEVNULL, capture_output=True,
                          preexec_fn=child, timeout=120)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        deep = pathlib.Path(folder) / "deep.tuk"
        deep.write_text("a { " * DEPTH + "} " * DEPTH + "\n")
        huge = pathlib.Path(folder) / "huge.tuk"
        with huge.open("wb") as f:
            f.truncate(1 << 30)  # a sparse file: a gigabyte of zeros that takes no disk
        cases = [(["dump", str(deep)], f"{deep}: out of memory\n".encode()),
                 (["check", str(deep)], f"{deep}: out of memory\n".encode()),
                 (["lex", str(huge)], b"tuk: out of memory\n")]
        for args, stderr in cases:
            got = run(tool, args)
            if got.returncode != 2 or got.stderr != stderr or got.stdout:
                failures.append(f"{' '.join(args)}: status {got.returncode}, "
                                f"stdout {got.stdout[:100]!r}, stderr {got.stderr[:300]!r}")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
