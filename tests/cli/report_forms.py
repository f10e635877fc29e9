#!/usr/bin/env python3
"""The tuk command's compiler and JSON report forms, read as the tools that read them do.

Usage: report_forms.py TOOL

`tuk check --format=gnu` on broken and warned files must be read by the GitHub Actions problem
matcher in editors/github and by Vim's default 'errorformat' (Neovim headless, :cfile), each
error and warning at its place to fix with its help in the message; `--format=json` must give
one JSON object a line with the same places. Warnings show in these forms and at a terminal,
but not in the plain form that a script reads, unless asked for; --warn=none hides them.
"""

import json
import os
import pathlib
import pty
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]

FILES = {
    "comma.tuk": 'server {\n  host = "0.0.0.0",\n  port = 8080\n}\n',
    "hex.tuk": "a {\n  x = 1\n  color = 0x1F\n}\n",
    "warned.tuk": "a = 1\na = 2\nb = 0443\n",
}

# (file, line, column, severity, message) of each headline, in the order of the report.
EXPECTED = [
    ("comma.tuk", 2, 19, "error",
     'syntax error: entries are not separated by commas: remove this ","'),
    ("hex.tuk", 3, 11, "error",
     "syntax error: numbers are written in decimal: write 31 for 0x1F"),
    ("warned.tuk", 2, 1, "warning", '"a" is given more than once in this body'),
    ("warned.tuk", 3, 5, "warning", "0443 is octal: 291"),
]


def fail(message):
    sys.exit("report_forms: " + message)


def expect(what, got, want):
    if got != want:
        fail(f"{what}:\n got  {got!r}\n want {want!r}")


def run_check(tool, folder, form):
    run = subprocess.run([tool, "check", "--format=" + form, *FILES], cwd=folder,
                         capture_output=True, text=True, timeout=60)
    expect(f"exit status of check --format={form}", run.returncode, 1)
    expect(f"standard output of check --format={form}", run.stdout, "")
    return run.stderr


def github_matcher(report):
    matcher = json.loads((ROOT / "editors/github/tuk-problem-matcher.json").read_text())
    pattern = matcher["problemMatcher"][0]["pattern"][0]
    regexp = re.compile(pattern["regexp"])
    found = []
    for line in report.splitlines():
        m = regexp.match(line)
        if m:
            found.append((m.group(pattern["file"]), int(m.group(pattern["line"])),
                          int(m.group(pattern["column"])), m.group(pattern["severity"]),
                          m.group(pattern["message"])))
    return found


def vim_quickfix(report, folder):
    errors = folder / "errors.txt"
    errors.write_text(report)
    out = folder / "quickfix.json"
    # The quickfix list as Vim's default errorformat reads the report: the entries it takes for
    # places ("valid"), with the type letter it read from the message, if any.
    script = ("lua local out = {} for _, e in ipairs(vim.fn.getqflist()) do if e.valid == 1 then "
              "table.insert(out, { vim.fn.bufname(e.bufnr), e.lnum, e.col, e.text }) end end "
              f"vim.fn.writefile({{ vim.fn.json_encode(out) }}, '{out}')")
    subprocess.run(["nvim", "--headless", "--clean", "-c", f"cfile {errors}", "-c", script,
                    "-c", "qa!"], cwd=folder, check=True, timeout=60, capture_output=True)
    return [tuple(e) for e in json.loads(out.read_text())]


def warnings_shown(tool, folder, *options, terminal=False):
    """What check writes of warned.tuk on standard error, a terminal or a pipe."""
    command = [tool, "check", *options, "warned.tuk"]
    if not terminal:
        run = subprocess.run(command, cwd=folder, capture_output=True, text=True, timeout=60)
        expect(f"exit status of {command[1:]}", run.returncode, 0)
        return run.stderr
    main_end, terminal_end = pty.openpty()
    run = subprocess.run(command, cwd=folder, stderr=terminal_end, stdout=subprocess.DEVNULL,
                         timeout=60)
    os.close(terminal_end)
    shown = b""
    while True:
        try:
            piece = os.read(main_end, 4096)
        except OSError:  # the terminal's other end is closed: all is read
            break
        if not piece:
            break
        shown += piece
    os.close(main_end)
    expect(f"exit status of {command[1:]} at a terminal", run.returncode, 0)
    return shown.decode().replace("\r\n", "\n")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as d:
        folder = pathlib.Path(d)
        for name, text in FILES.items():
            (folder / name).write_text(text)

        report = run_check(tool, folder, "gnu")
        expect("the problem matcher's reading", github_matcher(report), EXPECTED)
        # Vim's default errorformat takes "FILE:LINE:COLUMN:MESSAGE", the severity within the
        # message; the notes are places too.
        headlines = [(f, l, c, f" {s}: {m}") for f, l, c, s, m in EXPECTED]
        quickfix = [e for e in vim_quickfix(report, folder) if not e[3].startswith(" note: ")]
        expect("Vim's reading", quickfix, headlines)

        reports = [json.loads(line) for line in run_check(tool, folder, "json").splitlines()]
        got = [(r["file"], r["range"]["start"]["line"], r["range"]["start"]["column"],
                r["severity"], r["message"] + (": " + r["help"] if r["help"] else ""))
               for r in reports]
        expect("the JSON reports", got, EXPECTED)
        expect("a JSON report's range", reports[1]["range"],
               {"start": {"line": 3, "column": 11}, "end": {"line": 3, "column": 15}})
        expect("a JSON report's notes", reports[2]["notes"],
               [{"message": "first given here", "help": False, "line": 1, "column": 1}])

        warning = "warned.tuk: Line 3, column 5: warning: 0443 is octal: 291\n"
        expect("warnings at a terminal",
               warning in warnings_shown(tool, folder, terminal=True), True)
        expect("warnings to a pipe", warnings_shown(tool, folder), "")
        expect("warnings asked for", warning in warnings_shown(tool, folder, "-W"), True)
        expect("warnings hidden", warnings_shown(tool, folder, "--warn=none", "--format=gnu"), "")


if __name__ == "__main__":
    main()
