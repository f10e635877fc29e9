#!/usr/bin/env python3
"""Runs each surface of tuk at 1×, 4× and 16× its base input and prints how its time grows.

Usage: bench/scaling.py [--build DIR] [--scale K] [--only TEXT]

DIR (build/bench by default) holds a Release build of the tuk tool, the Python package and the
C example:
    cmake --preset release -B build/bench -DPython3_EXECUTABLE=/usr/bin/python3
    cmake --build build/bench -j2 --target tuk_cli tuk_python_module tuk_query_example
--scale multiplies every base size (0.25 for a quick look); --only keeps the rows whose surface
names TEXT. A time is the best of a few runs, wall clock: a command's includes starting its
process; a request's is until its reply is read back (unparsed); a Python call runs with the
cyclic garbage collector off. The last columns give time(16×) / time(1×) beside the ideal, 16
for work in proportion to the input, and flag a ratio above twice the ideal as super-linear. A
16× run that would take over 30 s, growing as it did from 1× to 4×, is skipped, and that growth
squared shown instead. "lsp memory" is the server's resident memory after didClose above what it
held before didOpen: what a closed document leaves (flagged when it grows with the document).
Python's standard library only; not a test, ctest never runs it.
"""

import argparse
import gc
import json
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from typing import Callable, NamedTuple

from lsp_latency import start

SIZES = (1, 4, 16)
LIMIT = 30  # seconds that one run at 16× may be expected to take


def timed(run):
    """The best wall-clock time of run(): a few runs, more for a fast one, one for a slow one."""
    times = []
    while len(times) < 3 or sum(times) < 0.3:
        began = time.perf_counter()
        run()
        times.append(time.perf_counter() - began)
        if sum(times) > 2:
            break
    return min(times)


# Inputs: n is the size of the input in its own unit (lines, entries, levels, ...).

def document(n):
    """n service blocks of eight lines, laid out a little off the standard so fmt has work."""
    return "".join(f'# service {i}\ns{i} {{\n  port   = {8000 + i}\n  name = "service {i}"\n'
                   f'  tags = [ "a","b", 3 ]\n  limits {{ cpu = 1.5\n    mem = 512 }}\n}}\n'
                   for i in range(n))


def document_json(n):
    return json.dumps({f"s{i}": {"port": 8000 + i, "name": f"service {i}", "tags": ["a", "b", 3],
                                 "limits": {"cpu": 1.5, "mem": 512}} for i in range(n)}, indent=1)


def deep(n):
    value = {"x": 1}
    for _ in range(n):
        value = {"a": value}
    return value


def wide(n):
    return {f"k{i}": {"port": i, "name": f"service {i}", "tags": ["a", "b", 3]} for i in range(n)}


class Surfaces:
    """The surfaces that run the build's programs: command and lsp make a row's figure as a
    function of n; lsp_memory is one."""

    def __init__(self, build, folder):
        self.tool = build / "tools" / "tuk"
        self.query = build / "examples" / "query"
        self.folder = folder

    def write(self, text, suffix=".tuk"):
        path = self.folder / f"input{suffix}"
        path.write_text(text, encoding="utf-8")
        return str(path)

    def command(self, make, *args, program=None, suffix=".tuk"):
        """Runs PROGRAM (the tuk tool) ARGS..., where FILE is the input make(n) gives and a
        function of n gives the argument for n."""

        def measure(n):
            path = self.write(make(n), suffix)
            argv = [str(program or self.tool)] + [
                path if a == "FILE" else a(n) if callable(a) else a for a in args]
            return timed(lambda: subprocess.run(argv, stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL, check=False))

        return measure

    def lsp(self, method, params):
        """Times one request on document(n) open in the server; params(n) gives its params."""

        def measure(n):
            client, uri = self.opened(document(n))
            extra = params(n)
            seconds = timed(lambda: answered(client, method, {"textDocument": {"uri": uri},
                                                              **extra}))
            client.close()
            return seconds

        return measure

    def opened(self, text, client=None):
        client = client or start(str(self.tool))
        uri = "file:///bench/scaling.tuk"
        client.open(uri, text)
        return client, uri

    def lsp_memory(self, n):
        client = start(str(self.tool))
        before = resident(client)
        client, uri = self.opened(document(n), client)
        answered(client, "textDocument/documentSymbol", {"textDocument": {"uri": uri}})
        client.notify("textDocument/didClose", {"textDocument": {"uri": uri}})
        client.diagnostics_for(uri, None)
        after = resident(client)
        client.close()
        return after - before


def answered(client, method, params):
    """Sends a request and reads its reply's bytes, left unparsed, so that the time is the
    server's and not Python's. Nothing else is pending: the document's diagnostics are out."""
    client.next_id += 1
    client.send({"jsonrpc": "2.0", "id": client.next_id, "method": method, "params": params})
    if not client.read_raw().startswith(b'{"id":%d,' % client.next_id):
        sys.exit(f"scaling: the server's next message is not the reply to {method}")


def resident(client):
    return int(client.memory()[0].split()[0])


def python(call, make):
    """Times call(make(n)) with Python's cyclic collector off: its passes over a heap that the
    value makes larger and larger are Python's cost, as much json.loads's as tuk's."""

    def measure(n):
        value = make(n)
        gc.disable()
        try:
            return timed(lambda: call(value))
        finally:
            gc.enable()

    return measure


class Row(NamedTuple):
    surface: str  # {n} stands for the base size
    base: int
    measure: Callable[[int], float]  # the figure at size n: seconds, or kB with unit "kB"
    ideal: int = 16
    unit: str = "s"


def rows(s):
    import tuk  # from the build folder, which main puts first on the path

    def one_line(n):
        return "a = 1 " * n + "\n"

    def every_line(n):
        return {"positions": [{"line": i, "character": 3} for i in range(8 * n)]}

    def nested(n):
        return "a { " * n + "x = 1" + " }" * n

    return [
        Row("tuk check -W: {n} lines `a = 1`", 2000,
            s.command(lambda n: "a = 1\n" * n, "check", "-W", "FILE")),
        Row("tuk check -W: {n} × `a = 1` on one line", 2000,
            s.command(one_line, "check", "-W", "FILE")),
        Row("tuk check: {n} × `a = 1` on one line, then an error", 100000,
            s.command(lambda n: "a = 1 " * n + "b = }\n", "check", "FILE")),
        Row("tuk json: {n} blocks", 8000, s.command(document, "json", "FILE")),
        Row("tuk fmt: {n} blocks", 8000, s.command(document, "fmt", "FILE")),
        Row("tuk set: {n} blocks, a value in the middle", 8000,
            s.command(document, "set", "FILE", lambda n: f"s{n // 2}", "port", "1")),
        Row("tuk unset: {n} blocks, an entry in the middle", 8000,
            s.command(document, "unset", "FILE", lambda n: f"s{n // 2}", "tags")),
        Row("tuk from-json: {n} objects", 8000,
            s.command(document_json, "from-json", "FILE", suffix=".json")),
        Row("C API (examples/query FILE): parse, JSON of the root, {n} blocks", 8000,
            s.command(document, "FILE", program=s.query)),
        Row("lsp selectionRange: {n} blocks, 1 request, a position on every line", 200,
            s.lsp("textDocument/selectionRange", every_line)),
        Row("lsp documentSymbol: {n} blocks", 500,
            s.lsp("textDocument/documentSymbol", lambda n: {})),
        Row("lsp memory after documentSymbol and didClose: {n} blocks", 1000, s.lsp_memory,
            ideal=1, unit="kB"),
        Row("tuk.loads: {n} levels deep", 32000, python(tuk.loads, nested)),
        Row("tuk.loads: {n} blocks", 16000, python(tuk.loads, document)),
        Row("json.loads (for reference): {n} objects", 16000, python(json.loads, document_json)),
        Row("tuk.dumps: {n} levels deep", 2000, python(tuk.dumps, deep)),
        Row("tuk.dumps: {n} keys", 4000, python(tuk.dumps, wide)),
    ]


def shown(value, unit):
    if value is None:
        return "skipped"
    if unit == "kB":
        return f"{value:.0f} kB"
    return f"{value * 1e3:.2f} ms" if value < 1 else f"{value:.2f} s"


def figures(row, base):
    """The row's figures at 1×, 4× and 16×; 16× is None, skipped, when growing as from 1× to
    4× it would take over LIMIT seconds."""
    values = []
    for k in SIZES:
        skip = (k == SIZES[-1] and row.unit == "s"
                and values[1] * (values[1] / values[0]) ** 2 > LIMIT)
        values.append(None if skip else row.measure(base * k))
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=Path("build/bench"))
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    missing = [p for p in ("tools/tuk", "examples/query", "python/tuk") if
               not (args.build / p).exists()]
    if missing:
        sys.exit(f"scaling: {args.build} has no {', '.join(missing)}; see the usage:\n{__doc__}")
    sys.path.insert(0, str(args.build / "python"))
    print("| surface | 1× | 4× | 16× | 16× / 1× | ideal | |")
    print("|---|--:|--:|--:|--:|--:|---|")
    with tempfile.TemporaryDirectory() as folder:
        for row in rows(Surfaces(args.build, Path(folder))):
            base = max(1, round(row.base * args.scale))
            surface = row.surface.format(n=base)
            if args.only not in surface:
                continue
            values = figures(row, base)
            if values[-1] is None:
                grown = (values[1] / values[0]) ** 2
                ratio = f"~{grown:.0f} (from 4×)"
            else:
                grown = values[-1] / values[0] if values[0] > 0 else float("inf")
                ratio = f"{grown:.1f}"
            flag = ""
            if grown > 2 * row.ideal:
                flag = "super-linear" if row.unit == "s" else "grows"
            print(f"| {surface} | {' | '.join(shown(v, row.unit) for v in values)} | {ratio} "
                  f"| {row.ideal} | {flag} |", flush=True)


if __name__ == "__main__":
    main()
