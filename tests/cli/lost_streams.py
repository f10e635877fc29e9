#!/usr/bin/env python3
"""Checks that the tuk command never reports success when its standard output is lost.

Usage: lost_streams.py TOOL

Every command that writes standard output runs with that output going to /dev/full, to a closed
descriptor and into a pipe that nobody reads (SIGPIPE ignored), over a small input and over one
whose output is larger than any buffer: each must exit 2 with "tuk: write error: REASON" as the
last line of standard error, even when it had already decided on status 1. With SIGPIPE at its
default the pipe kills the writer instead. Commands that write nothing on standard output keep
their status. A closed standard input reads as a file that cannot be read.
"""

import errno
import os
import pathlib
import signal
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SERVICE = "examples/service.tuk"
LEX_ERROR = "tests/cli/inputs/lex_error.tuk"


def big_input(folder):
    path = pathlib.Path(folder) / "big.tuk"
    items = ", ".join(f'"item {i:05} {"x" * 40}"' for i in range(5000))
    path.write_text(f"items = [{items}]\n")
    return str(path)


def run(tool, args, stdout=None, close=(), sigpipe=signal.SIG_DFL):
    def child():
        signal.signal(signal.SIGPIPE, sigpipe)
        for fd in close:
            os.close(fd)

    return subprocess.run([tool, *args], cwd=ROOT, stdin=subprocess.DEVNULL, stdout=stdout,
                          stderr=subprocess.PIPE, preexec_fn=child, timeout=60)


def unread_pipe():
    """The writing end of a pipe whose reading end is already closed."""
    read, write = os.pipe()
    os.close(read)
    return write


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    failures = []

    def expect(what, got, status, stderr_end=b"", killed=False):
        if killed:
            ok = got.returncode == -signal.SIGPIPE
        else:
            ok = got.returncode == status and got.stderr.endswith(stderr_end)
            ok = ok and got.stderr.count(b"write error") == stderr_end.count(b"write error")
        if not ok:
            failures.append(f"{what}: status {got.returncode}, stderr {got.stderr[-300:]!r}")

    with tempfile.TemporaryDirectory() as folder:
        big = big_input(folder)
        writers = [["--help"], ["--version"]]
        for file in (SERVICE, big):
            writers += [["lex", file], ["dump", file], ["json", file], ["print", file]]
        writers += [["get", SERVICE, "service", "checkout", "port"], ["get", big, "items"],
                    ["lex", LEX_ERROR]]
        silent = [(["check", SERVICE], 0), (["get", SERVICE, "nope"], 1)]

        for args in writers:
            what = " ".join(args)
            with open("/dev/full", "wb") as full:
                got = run(tool, args, stdout=full)
            expect(f"{what} >/dev/full", got, 2,
                   f"tuk: write error: {os.strerror(errno.ENOSPC)}\n".encode())
            got = run(tool, args, close=[1])
            expect(f"{what} >&-", got, 2, f"tuk: write error: {os.strerror(errno.EBADF)}\n".encode())
            pipe = unread_pipe()
            got = run(tool, args, stdout=pipe, sigpipe=signal.SIG_IGN)
            expect(f"{what} | (closed, SIGPIPE ignored)", got, 2,
                   f"tuk: write error: {os.strerror(errno.EPIPE)}\n".encode())
            got = run(tool, args, stdout=pipe)
            expect(f"{what} | (closed)", got, 0, killed=True)
            os.close(pipe)

        for args, status in silent:
            what = " ".join(args)
            with open("/dev/full", "wb") as full:
                expect(f"{what} >/dev/full", run(tool, args, stdout=full), status)
            expect(f"{what} >&-", run(tool, args, close=[1]), status)

    got = run(tool, ["dump", "-"], stdout=subprocess.DEVNULL, close=[0])
    expect("dump - <&-", got, 2, f"tuk: cannot read -: {os.strerror(errno.EBADF)}\n".encode())

    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
