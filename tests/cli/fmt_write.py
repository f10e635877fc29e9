#!/usr/bin/env python3
"""Checks that tuk fmt -w rewrites files in place, safely.

Usage: fmt_write.py TOOL

In a temporary folder: a file that is not formatted is rewritten with what tuk fmt prints for
it, keeps its permissions, and leaves no other file behind; a file that is already formatted, or
that does not parse, is not written at all (same inode, same time of change), and one that does
not parse makes the status 1 while the others of the same call are still rewritten; a symbolic
link stays a link, and the file it leads to is rewritten; a file that may not be written, or
that is in a folder where no new file can be made, is reported ("tuk: cannot write FILE:
REASON", status 2) and left as it was.
"""

import os
import pathlib
import shutil
import stat
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
INPUTS = ROOT / "tests" / "cli" / "inputs"


def run(tool, *args):
    return subprocess.run([tool, *map(str, args)], capture_output=True, timeout=60)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    failures = []

    def expect(what, ok):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        messy = folder / "messy.tuk"
        formatted = folder / "formatted.tuk"
        broken = folder / "broken.tuk"
        shutil.copyfile(INPUTS / "fmt_messy.tuk", messy)
        shutil.copyfile(INPUTS / "fmt_formatted.tuk", formatted)
        shutil.copyfile(INPUTS / "syntax_error.tuk", broken)
        messy.chmod(0o640)
        want = run(tool, "fmt", messy).stdout
        untouched = {p: (p.stat().st_ino, p.stat().st_ctime_ns, p.read_bytes())
                     for p in (formatted, broken)}

        got = run(tool, "fmt", "-w", broken, messy, formatted)
        expect(f"status {got.returncode}, not 1 (a file did not parse)", got.returncode == 1)
        expect(f"stderr names the file that does not parse: {got.stderr!r}",
               got.stderr.startswith(str(broken).encode() + b": Line 2, column 12: syntax error"))
        expect(f"nothing on standard output: {got.stdout!r}", got.stdout == b"")
        expect("the file is rewritten as tuk fmt prints it", messy.read_bytes() == want)
        expect("the rewritten file keeps its permissions",
               stat.S_IMODE(messy.stat().st_mode) == 0o640)
        for path, (inode, ctime, data) in untouched.items():
            now = path.stat()
            expect(f"{path.name} is not written",
                   (now.st_ino, now.st_ctime_ns, path.read_bytes()) == (inode, ctime, data))
        names = sorted(p.name for p in folder.iterdir())
        expect(f"no other file is left behind: {names}",
               names == ["broken.tuk", "formatted.tuk", "messy.tuk"])

        # A symbolic link stays one; the file it leads to is rewritten.
        target = folder / "target.tuk"
        link = folder / "link.tuk"
        shutil.copyfile(INPUTS / "fmt_messy.tuk", target)
        link.symlink_to(target.name)
        got = run(tool, "fmt", "-w", link)
        expect(f"a link: status {got.returncode}, stderr {got.stderr!r}", got.returncode == 0)
        expect("the link stays a link", link.is_symlink())
        expect("the file the link leads to is rewritten", target.read_bytes() == want)

        # A file that may not be written, and a folder where no new file can be made (root may
        # write both all the same).
        locked = folder / "locked"
        locked.mkdir()
        inside = locked / "messy.tuk"
        read_only = folder / "read_only.tuk"
        for path in (inside, read_only):
            shutil.copyfile(INPUTS / "fmt_messy.tuk", path)
        read_only.chmod(0o444)
        locked.chmod(0o500)
        try:
            for what, path in (("a locked folder", inside), ("a read-only file", read_only)):
                if os.geteuid() == 0:
                    break
                got = run(tool, "fmt", "-w", path)
                expect(f"{what}: status {got.returncode}, not 2", got.returncode == 2)
                expect(f"{what}: stderr {got.stderr!r}",
                       got.stderr == f"tuk: cannot write {path}: {os.strerror(13)}\n".encode())
                expect(f"{what}: the file is left as it was",
                       path.read_bytes() == (INPUTS / "fmt_messy.tuk").read_bytes())
            expect("a locked folder: no other file",
                   [p.name for p in locked.iterdir()] == ["messy.tuk"])
        finally:
            locked.chmod(0o700)

    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
