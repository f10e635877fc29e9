#!/usr/bin/env python3
"""Times tuk lsp's whole-document requests on large texts and reads its memory; prints markdown.

Usage: lsp_requests.py TOOL FILE... [--positions N]

For each FILE, with a fresh server: opens it and waits for its diagnostics; asks
selectionRange for N positions (default 1000) spread evenly over the text's lines; asks
documentSymbol; closes the document. Prints the time of each request, the size of the outline
and its reply, and the server's memory from /proc (VmHWM, the peak, after the requests; VmRSS
once the document is closed). Python's standard library only; the client is lsp_latency.py's.
"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_latency import start  # noqa: E402


def count_symbols(symbols):
    count, stack = 0, list(symbols)
    while stack:
        symbol = stack.pop()
        count += 1
        stack.extend(symbol.get("children", []))
    return count


def measure(tool, path, positions):
    text = open(path, encoding="utf-8").read()
    uri = "file://" + os.path.abspath(path)
    client = start(tool)
    client.open(uri, text)
    lines = text.split("\n")
    step = max(1, len(lines) // positions)
    places = [{"line": i, "character": len(lines[i]) // 2}
              for i in range(0, len(lines), step)][:positions]
    began = time.perf_counter()
    selection = client.request("textDocument/selectionRange",
                               {"textDocument": {"uri": uri}, "positions": places})
    selection_time = time.perf_counter() - began
    if len(selection["result"]) != len(places):
        raise SystemExit("lsp_requests: selectionRange gave a wrong number of answers")
    began = time.perf_counter()
    client.send({"jsonrpc": "2.0", "id": "outline", "method": "textDocument/documentSymbol",
                 "params": {"textDocument": {"uri": uri}}})
    while True:
        body = client.read_raw()
        symbol_time = time.perf_counter() - began  # to the reply's last byte, before decoding it
        reply = json.loads(body)
        if reply.get("id") == "outline":
            break
    symbols = count_symbols(reply["result"])
    reply_bytes = len(body)
    del body, reply
    _, peak = client.memory()
    client.notify("textDocument/didClose", {"textDocument": {"uri": uri}})
    client.request("shutdown", None)  # answered once the close is handled
    rss, _ = client.memory()
    client.notify("exit", None)
    client.proc.wait(timeout=60)
    return {
        "positions": len(places),
        "selection": selection_time,
        "symbols": symbols,
        "reply": reply_bytes,
        "outline": symbol_time,
        "peak": peak,
        "closed": rss,
    }


def main():
    args = sys.argv[1:]
    positions = 1000
    if "--positions" in args:
        at = args.index("--positions")
        positions = int(args[at + 1])
        del args[at:at + 2]
    if len(args) < 2:
        sys.exit(__doc__)
    tool, files = args[0], args[1:]
    print("| text | bytes | selectionRange | documentSymbol | symbols | reply | peak | after close |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    for path in files:
        m = measure(tool, path, positions)
        print(f"| {path} | {os.path.getsize(path)} | {m['positions']} positions: "
              f"{m['selection'] * 1e3:.0f} ms | {m['outline'] * 1e3:.0f} ms | {m['symbols']} "
              f"| {m['reply'] / 1e6:.1f} MB | {m['peak']} | {m['closed']} |")


if __name__ == "__main__":
    main()
