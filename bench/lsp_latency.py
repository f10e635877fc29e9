#!/usr/bin/env python3
"""Times tuk lsp as an editor sees it and prints a markdown table.

Usage: lsp_latency.py TOOL FILE... [--changes N] [--documents N]

For each FILE: opens it, then N times (default 50) sends a change that breaks the text or mends
it again (a character appended at the end and removed), and measures the wall-clock time from
writing the change to reading the diagnostics the server publishes for that version; prints the
median and the slowest. Then opens the first FILE as --documents documents (default 10) at once
and reads the server's resident memory (VmRSS, VmHWM from /proc). Python's standard library only.
"""

import json
import os
import statistics
import subprocess
import sys
import time


class Client:
    def __init__(self, tool):
        self.proc = subprocess.Popen([tool, "lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.next_id = 0

    def send(self, message):
        body = json.dumps(message).encode()
        self.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.proc.stdin.flush()

    def read_raw(self):
        """The next message's body, undecoded: a caller that times the server reads this."""
        length = None
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise SystemExit("lsp_latency: the server closed its output")
            if line in (b"\r\n", b"\n"):
                break
            name, _, value = line.decode().partition(":")
            if name.strip().lower() == "content-length":
                length = int(value)
        return self.proc.stdout.read(length)

    def read(self):
        return json.loads(self.read_raw())

    def request(self, method, params):
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params})
        while True:
            message = self.read()
            if message.get("id") == self.next_id:
                return message

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def open(self, uri, text):
        """Opens text as the document uri and waits for its diagnostics."""
        self.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": "tuk", "version": 0, "text": text}})
        self.diagnostics_for(uri, 0)

    def diagnostics_for(self, uri, version):
        while True:
            message = self.read()
            if message.get("method") != "textDocument/publishDiagnostics":
                continue
            params = message["params"]
            if params["uri"] == uri and params.get("version") == version:
                return params["diagnostics"]

    def memory(self):
        fields = {}
        with open(f"/proc/{self.proc.pid}/status") as status:
            for line in status:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        return fields["VmRSS"], fields["VmHWM"]

    def close(self):
        self.request("shutdown", None)
        self.notify("exit", None)
        self.proc.wait(timeout=10)


def start(tool):
    client = Client(tool)
    client.request("initialize", {"processId": os.getpid(), "rootUri": None, "capabilities": {}})
    client.notify("initialized", {})
    return client


def latency(tool, path, changes):
    text = open(path, encoding="utf-8").read()
    uri = "file://" + os.path.abspath(path)
    client = start(tool)
    client.open(uri, text)
    lines = text.split("\n")
    end = {"line": len(lines) - 1, "character": len(lines[-1].encode("utf-16-le")) // 2}
    times = []
    for version in range(1, changes + 1):
        if version % 2:
            change = {"range": {"start": end, "end": end}, "text": "="}
        else:
            after = {"line": end["line"], "character": end["character"] + 1}
            change = {"range": {"start": end, "end": after}, "text": ""}
        began = time.perf_counter()
        client.notify("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": version}, "contentChanges": [change]})
        found = client.diagnostics_for(uri, version)
        times.append(time.perf_counter() - began)
        if bool(found) != bool(version % 2):
            raise SystemExit(f"lsp_latency: version {version} has {len(found)} diagnostics")
    client.close()
    return times


def memory(tool, path, documents):
    text = open(path, encoding="utf-8").read()
    client = start(tool)
    for i in range(documents):
        uri = f"file:///bench/{i}.tuk"
        client.open(uri, text)
    rss, peak = client.memory()
    client.close()
    return rss, peak


def main():
    args = sys.argv[1:]
    options = {"--changes": 50, "--documents": 10}
    for name in options:
        if name in args:
            at = args.index(name)
            options[name] = int(args[at + 1])
            del args[at:at + 2]
    if len(args) < 2:
        sys.exit(__doc__)
    tool, files = args[0], args[1:]
    print("| text | bytes | change to diagnostics, median | slowest |")
    print("|---|---:|---:|---:|")
    for path in files:
        times = latency(tool, path, options["--changes"])
        print(f"| {path} | {os.path.getsize(path)} | {statistics.median(times) * 1e3:.1f} ms "
              f"| {max(times) * 1e3:.1f} ms |")
    rss, peak = memory(tool, files[0], options["--documents"])
    print(f"\n{options['--documents']} documents of {files[0]} open: resident {rss}, peak {peak}")


if __name__ == "__main__":
    main()
