#!/usr/bin/env python3
"""Checks that tuk fmt -w rewrites files in place, safely, and that fmt --check names files safely.

Usage: fmt_write.py TOOL

In a temporary folder: a file that is not formatted is rewritten with what tuk fmt prints for
it, keeps its permissions, and leaves no other file behind; a file that is already formatted, or
that does not parse, is not written at all (same inode, same time of change), and one that does
not parse makes the status 1 while the others of the same call are still rewritten; a symbolic
link stays a link, and the file it leads to is rewritten; a file that may not be written, or
that is in a folder where no new file can be made, is reported ("tuk: cannot write FILE:
REASON", status 2) and left as it was.

What the new file keeps: extended attributes; as root, another user's owner and group, and a
set-user-ID bit with them; run as another user, the owner cannot be kept and the set-ID bits
are dropped. What -w refuses (status 2, nothing written): a FIFO, which it must not even open
for reading and wait on; a file with other hard links; a file that changes while tuk works on
it (a line appended while the new file is being written, tuk stopped to make that certain).
SIGTERM while the new file is being written removes it, and tuk dies of the signal.

fmt --check writes names with terminal controls escaped, one a line, and with -0 as they are,
each ended by a NUL byte.
"""

import os
import pathlib
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
INPUTS = ROOT / "tests" / "cli" / "inputs"


def run(tool, *args, timeout=60):
    return subprocess.run([tool, *map(str, args)], capture_output=True, timeout=timeout)


def other_files(folder):
    return sorted(p.name for p in folder.iterdir() if p.name.startswith(".tuk-fmt-"))


def big_messy_file(path, size):
    """Writes a file of about size bytes that tuk fmt changes and formats quickly: one
    assignment to line up and a long heredoc."""
    line = b"x" * 99 + b"\n"
    path.write_bytes(b"a  =  1\nbody = <<EOF\n" + line * (size // len(line)) + b"EOF\n")


def stopped(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0] in "tTZX"


def stop_while_writing(tool, path):
    """Runs tuk fmt -w on path, a big file, and stops it (SIGSTOP) while its new file exists,
    before the rename: returns the stopped process. Returns None when tuk was past the rename
    by then; the caller tries again with a bigger file."""
    proc = subprocess.Popen([tool, "fmt", "-w", str(path)], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    while proc.poll() is None:
        if other_files(path.parent):
            os.kill(proc.pid, signal.SIGSTOP)
            while not stopped(proc.pid):
                time.sleep(0.001)
            if other_files(path.parent):
                return proc
            os.kill(proc.pid, signal.SIGCONT)
            break
        time.sleep(0.0005)
    proc.communicate(timeout=600)
    return None


def while_writing(tool, folder, name, act):
    """Stops tuk fmt -w on a big file while its new file exists, does act(path, process), lets it
    go on and returns (path, content before, process, stdout, stderr). The file grows
    until tuk is caught before its rename."""
    path = folder / name
    size = 4 << 20
    for _ in range(8):
        big_messy_file(path, size)
        before = path.read_bytes()
        proc = stop_while_writing(tool, path)
        if proc:
            act(path, proc)
            os.kill(proc.pid, signal.SIGCONT)
            out, err = proc.communicate(timeout=600)
            return path, before, proc, out, err
        size *= 2
    sys.exit("tuk fmt -w finished before it could be stopped, even on a file of "
             f"{size >> 20} MiB")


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

        messy_text = (INPUTS / "fmt_messy.tuk").read_bytes()
        formatted_text = (INPUTS / "fmt_formatted.tuk").read_bytes()

        # Extended attributes stay (where the file system has user attributes).
        tagged = folder / "tagged.tuk"
        tagged.write_bytes(messy_text)
        try:
            os.setxattr(tagged, "user.tuk.test", b"kept")
        except OSError:
            pass
        else:
            got = run(tool, "fmt", "-w", tagged)
            expect(f"attributes: status {got.returncode}, stderr {got.stderr!r}",
                   got.returncode == 0 and tagged.read_bytes() == want)
            expect("the extended attribute is kept",
                   "user.tuk.test" in os.listxattr(tagged) and
                   os.getxattr(tagged, "user.tuk.test") == b"kept")

        # A file with other hard links is refused, unless it is formatted already (nothing to
        # write); a FIFO is refused without being opened for reading (which would wait for a
        # writer).
        linked = folder / "linked.tuk"
        linked.write_bytes(messy_text)
        os.link(linked, folder / "other_link.tuk")
        linked_formatted = folder / "linked_formatted.tuk"
        linked_formatted.write_bytes(formatted_text)
        os.link(linked_formatted, folder / "other_link_formatted.tuk")
        fifo = folder / "fifo.tuk"
        os.mkfifo(fifo)
        for path, status, message, same in (
                (linked, 2, "it has other hard links, which a new file would break", messy_text),
                (linked_formatted, 0, None, formatted_text),
                (fifo, 2, "not a regular file", None)):
            try:
                got = run(tool, "fmt", "-w", path, timeout=10)
            except subprocess.TimeoutExpired:
                failures.append(f"{path.name}: tuk fmt -w did not end")
                continue
            stderr = f"tuk: cannot write {path}: {message}\n".encode() if message else b""
            expect(f"{path.name}: status {got.returncode}, stderr {got.stderr!r}",
                   (got.returncode, got.stderr) == (status, stderr))
            if same is not None:
                expect(f"{path.name}: left as it was, still linked",
                       path.read_bytes() == same and path.stat().st_nlink == 2)
        expect("the FIFO stays a FIFO", stat.S_ISFIFO(fifo.lstat().st_mode))
        fifo.unlink()

        # Owner, group and set-ID bits: root keeps another user's; another user, who cannot
        # keep root's, loses the set-ID bits. Only root can set up either.
        if os.geteuid() == 0:
            nobody = 65534
            owned = folder / "owned.tuk"
            setuid = folder / "setuid.tuk"
            for path, mode in ((owned, 0o640), (setuid, 0o4755)):
                path.write_bytes(messy_text)
                os.chown(path, nobody, nobody)
                path.chmod(mode)
                got = run(tool, "fmt", "-w", path)
                now = path.stat()
                expect(f"{path.name}: status {got.returncode}, stderr {got.stderr!r}",
                       got.returncode == 0 and path.read_bytes() == want)
                expect(f"{path.name}: owner, group and mode kept: "
                       f"{now.st_uid}:{now.st_gid} {oct(now.st_mode)}",
                       (now.st_uid, now.st_gid, stat.S_IMODE(now.st_mode)) == (nobody, nobody, mode))
            shared = folder / "shared"
            shared.mkdir(mode=0o777)
            shared.chmod(0o777)
            folder.chmod(0o755)
            roots = shared / "roots.tuk"
            roots.write_bytes(messy_text)
            roots.chmod(0o6666)
            # The build folder may lie where that user cannot go (a clone under /root): run a
            # copy of the tool from the test's own folder.
            tool_copy = folder / "tuk"
            shutil.copy(tool, tool_copy)
            tool_copy.chmod(0o755)
            as_nobody = dict(capture_output=True, timeout=60, user=nobody, group=nobody,
                             extra_groups=[])
            if subprocess.run([tool_copy, "--version"], **as_nobody).returncode != 0:
                print("skipped: the tool does not run as another user here (a shared build?)")
            else:
                got = subprocess.run([tool_copy, "fmt", "-w", str(roots)], **as_nobody)
                now = roots.stat()
                expect(f"run as another user: status {got.returncode}, stderr {got.stderr!r}",
                       got.returncode == 0 and roots.read_bytes() == want)
                expect(f"run as another user: the owner changes and the set-ID bits go: "
                       f"{now.st_uid}:{now.st_gid} {oct(now.st_mode)}",
                       (now.st_uid, stat.S_IMODE(now.st_mode)) == (nobody, 0o666))

        # A line appended while tuk writes the new file is not lost: tuk writes nothing.
        def append(path, _):
            with open(path, "ab") as f:
                f.write(b"late = 1\n")

        path, before, proc, out, err = while_writing(tool, folder, "edited.tuk", append)
        expect(f"an edit during the run: status {proc.returncode}, stderr {err!r}",
               (proc.returncode, err) ==
               (2, f"tuk: cannot write {path}: it changed since it was read\n".encode()))
        expect("an edit during the run is kept",
               path.read_bytes() == before + b"late = 1\n")
        expect(f"an edit during the run: no new file left: {other_files(folder)}",
               not other_files(folder))
        path.unlink()

        # SIGTERM while the new file is being written removes it; tuk dies of the signal.
        path, before, proc, out, err = while_writing(
            tool, folder, "signalled.tuk", lambda _, p: os.kill(p.pid, signal.SIGTERM))
        expect(f"SIGTERM: status {proc.returncode}, stderr {err!r}",
               proc.returncode == -signal.SIGTERM)
        expect(f"SIGTERM: no new file left: {other_files(folder)}", not other_files(folder))
        expect("SIGTERM: the file is left as it was", path.read_bytes() == before)
        path.unlink()

    # fmt --check names files with terminal controls escaped, and with -0 as they are.
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        names = ["a\x1b]0;owned\x07.tuk", "b\x1b[2J.tuk", "c\nd.tuk"]
        for name in names:
            (folder / name).write_bytes(messy_text)
        paths = [folder / name for name in names]
        got = run(tool, "fmt", "--check", *paths)
        shown = [rb"a\x1b]0;owned\x07.tuk", rb"b\x1b[2J.tuk", rb"c\x0ad.tuk"]
        expect(f"--check: status {got.returncode}, stdout {got.stdout!r}",
               got.returncode == 1 and
               got.stdout == b"".join(bytes(folder) + b"/" + n + b"\n" for n in shown))
        for null in ("-0", "--null"):
            got = run(tool, "fmt", "--check", null, *paths)
            expect(f"--check {null}: status {got.returncode}, stdout {got.stdout!r}",
                   got.returncode == 1 and
                   got.stdout == b"".join(bytes(p) + b"\0" for p in paths))

    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
