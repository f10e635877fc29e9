#!/usr/bin/env python3
"""Runs `tuk lsp` through one recorded session and compares what it sends with what is expected.

Usage: transcript.py TOOL CASE [--update]

CASE is a folder holding:
  in.json   a JSON array of the messages to send, in order; the last should be exit. A string
            among them is sent as it stands, as the body of a message: for bodies that are not
            JSON
  out.json  the messages the server is expected to send, in order, as a JSON array written
            with sorted keys and an indent of 2
  status    the expected exit status (optional; 0 when absent)
Every message is framed and written at once, then standard input is closed; each framed message
of the output must carry the exact length of its body. --update writes what the server did as
the expectation.
"""

import difflib
import json
import pathlib
import re
import subprocess
import sys

HEADER = re.compile(rb"Content-Length: (\d+)\r\n\r\n")


def frame(message):
    body = message if isinstance(message, str) else json.dumps(message, ensure_ascii=False)
    body = body.encode()
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def unframe(data):
    """The messages of a framed stream; raises ValueError where it is not framed right."""
    messages = []
    while data:
        header = HEADER.match(data)
        if not header:
            raise ValueError(f"not a header: {data[:60]!r}")
        end = header.end() + int(header.group(1))
        if end > len(data):
            raise ValueError(f"a body is cut short: {data[header.end():][:60]!r}")
        messages.append(json.loads(data[header.end():end]))
        data = data[end:]
    return messages


def render(messages):
    return json.dumps(messages, indent=2, sort_keys=True, ensure_ascii=False) + "\n"


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "--update"):
        sys.exit(__doc__)
    tool, case = sys.argv[1], pathlib.Path(sys.argv[2])
    sent = json.loads((case / "in.json").read_text())
    run = subprocess.run([tool, "lsp"], input=b"".join(frame(m) for m in sent),
                         capture_output=True, timeout=60)
    got = render(unframe(run.stdout))
    status = "%d\n" % run.returncode
    status_file = case / "status"
    if len(sys.argv) == 4:
        (case / "out.json").write_text(got)
        if status == "0\n":
            status_file.unlink(missing_ok=True)
        else:
            status_file.write_text(status)
        return
    failed = False
    want = (case / "out.json").read_text()
    if got != want:
        failed = True
        sys.stdout.writelines(difflib.unified_diff(want.splitlines(keepends=True),
                                                   got.splitlines(keepends=True),
                                                   "expected out.json", "got"))
    want_status = status_file.read_text() if status_file.exists() else "0\n"
    if status != want_status:
        failed = True
        print(f"exit status {status.strip()}, expected {want_status.strip()}")
    if run.stderr:
        failed = True
        print("standard error:", run.stderr.decode(errors="backslashreplace"))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
