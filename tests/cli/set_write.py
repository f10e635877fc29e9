#!/usr/bin/env python3
"""Checks that tuk set -w and tuk unset -w change files in place, and only when they may.

Usage: set_write.py TOOL

In a temporary folder: set -w rewrites the file with what set prints for it, keeps its
permissions and leaves no other file behind; unset -w does the same; an edit that is refused (a
key through a value that holds no keys) or a file that does not parse makes the status 1 and
leaves the file as it was (same inode, same bytes); so does an empty argument, which is a KEY or
a FILE and never an option. The rewriting itself is the one fmt -w uses,
which fmt_write.py checks at length.
"""

import pathlib
import subprocess
import sys
import tempfile

CONFIG = b"# app\nname = \"shop\"  # the name\nport = 8080\n"


def run(tool, *args):
    return subprocess.run([tool, *map(str, args)], capture_output=True, timeout=60)


def main():
    tool = sys.argv[1]
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as tmp:
        folder = pathlib.Path(tmp)
        path = folder / "app.tuk"
        path.write_bytes(CONFIG)
        path.chmod(0o640)

        printed = run(tool, "set", path, "port", "9090")
        done = run(tool, "set", "-w", path, "port", "9090")
        check(done.returncode == 0 and done.stdout == b"", f"set -w: {done}")
        check(path.read_bytes() == printed.stdout, "set -w wrote what set prints")
        check(b"port = 9090\n" in path.read_bytes(), "set -w changed the port")
        check(path.stat().st_mode & 0o777 == 0o640, "set -w kept the permissions")
        check(sorted(p.name for p in folder.iterdir()) == ["app.tuk"], "set -w left no file")

        done = run(tool, "unset", "-w", path, "name")
        check(done.returncode == 0, f"unset -w: {done}")
        check(path.read_bytes() == b"port = 9090\n", "unset -w removed the entry and its comments")

        before = (path.stat().st_ino, path.read_bytes())
        refused = run(tool, "set", "-w", path, "port", "x", "1")
        check(refused.returncode == 1 and b"holds no keys" in refused.stderr, f"refused: {refused}")
        check((path.stat().st_ino, path.read_bytes()) == before, "a refused edit wrote nothing")

        # An empty argument is an operand: a key that is not there, or a file that cannot be
        # read; never -w, which would rewrite the file.
        for args, status, stderr in [
            (("unset", path, "port", ""), 1, b'not found: "port" > ""'),
            (("set", path, "port", "", "5"), 1, b"holds no keys"),
            (("fmt", path, ""), 2, b"fmt prints one FILE"),
        ]:
            done = run(tool, *args)
            check(done.returncode == status and stderr in done.stderr, f"{args[0]} '': {done}")
            check((path.stat().st_ino, path.read_bytes()) == before, f"{args[0]} '' wrote")

        broken = folder / "broken.tuk"
        broken.write_bytes(b"a = [1,\n")
        failed = run(tool, "unset", "-w", broken, "a")
        check(failed.returncode == 1 and broken.read_bytes() == b"a = [1,\n", f"broken: {failed}")

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
