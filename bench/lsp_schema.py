#!/usr/bin/env python3
"""Times tuk lsp's answers with a schema on large texts; prints markdown.

Usage: lsp_schema.py TOOL SCHEMA FILE... [--rounds N]

For each FILE, a copy that names SCHEMA in a #:schema comment is opened by a fresh server (so
its diagnostics hold the schema's problems); then, N times (default 20): a change that types a
space at the end of a service's first line, the time to its diagnostics (parse and schema
check), and a completion asked inside that service right after them, the time to its answer.
Prints the medians. Python's standard library only; the client is lsp_latency.py's.
"""

import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_latency import start  # noqa: E402


def measure(tool, schema, path, rounds):
    folder = tempfile.mkdtemp()
    try:
        shutil.copy(schema, os.path.join(folder, "fleet.schema.tuk"))
        text = "#:schema fleet.schema.tuk\n" + open(path, encoding="utf-8").read()
        uri = "file://" + os.path.join(folder, "fleet.tuk")
        lines = text.split("\n")
        # The middle service's first line: its completions are the keys a service may still take.
        services = [i for i, line in enumerate(lines) if line.startswith("service ")]
        line = services[len(services) // 2]
        client = start(tool)
        client.open(uri, text)
        to_diagnostics, to_completion = [], []
        for version in range(1, rounds + 1):
            end = len(lines[line])
            lines[line] += " "
            began = time.perf_counter()
            client.notify("textDocument/didChange", {
                "textDocument": {"uri": uri, "version": version},
                "contentChanges": [{"range": {"start": {"line": line, "character": end},
                                              "end": {"line": line, "character": end}},
                                    "text": " "}]})
            client.diagnostics_for(uri, version)
            to_diagnostics.append(time.perf_counter() - began)
            began = time.perf_counter()
            reply = client.request("textDocument/completion", {
                "textDocument": {"uri": uri}, "position": {"line": line + 1, "character": 0}})
            to_completion.append(time.perf_counter() - began)
            if not reply.get("result"):
                raise SystemExit("lsp_schema: no completion inside a service")
        client.request("shutdown", None)
        client.notify("exit", None)
        client.proc.wait(timeout=60)
        return statistics.median(to_diagnostics), statistics.median(to_completion)
    finally:
        shutil.rmtree(folder)


def main():
    args = sys.argv[1:]
    rounds = 20
    if "--rounds" in args:
        at = args.index("--rounds")
        rounds = int(args[at + 1])
        del args[at:at + 2]
    if len(args) < 3:
        sys.exit(__doc__)
    tool, schema, files = args[0], args[1], args[2:]
    print("| text | bytes | change to diagnostics | completion after it |")
    print("|---|---:|---:|---:|")
    for path in files:
        diagnostics, completion = measure(tool, schema, path, rounds)
        print(f"| {path} | {os.path.getsize(path)} | {diagnostics * 1e3:.1f} ms | "
              f"{completion * 1e3:.1f} ms |")


if __name__ == "__main__":
    main()
