#!/usr/bin/env python3
"""Prints the markdown table of a bench/run.sh run from its results folder.

    report.py RESULTS_DIR

Reads RESULTS_DIR/cold.jsonl (one line per `parse_bench --cold` run) and RESULTS_DIR/warm-*.json
(Google Benchmark's JSON output) and prints, per data size, the median of every figure over the
rounds. Times are the parsing thread's processor time.
"""

import json
import statistics
import sys
from collections import defaultdict
from pathlib import Path

BASE = "tuk"


def load(results: Path) -> tuple[dict, dict]:
    """Cold and warm runs, as {(size, lib): [run, ...]}."""
    cold: dict = defaultdict(list)
    with open(results / "cold.jsonl", encoding="utf-8") as f:
        for line in f:
            run = json.loads(line)
            cold[(Path(run["file"]).parent.name, run["lib"])].append(run)
    warm: dict = defaultdict(list)
    for path in sorted(results.glob("warm-*.json")):
        with open(path, encoding="utf-8") as f:
            for run in json.load(f)["benchmarks"]:
                if run.get("error_occurred"):
                    sys.exit(f"report: {run['name']}: {run.get('error_message')}")
                _, lib, size = run["name"].split("/")[:3]
                scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run["time_unit"]]
                run["parse_ns"] = run["real_time"] * scale
                warm[(size, lib)].append(run)
    return cold, warm


def median(runs: list, key: str) -> float:
    return statistics.median(r[key] for r in runs)


def spread(runs: list, key: str) -> str:
    """The range of a figure over the rounds, as a percentage of its median."""
    values = [r[key] for r in runs]
    return f"{100 * (max(values) - min(values)) / statistics.median(values):.0f}%"


def free_cell(free_ns: float, parse_ns: float) -> str:
    return f"{free_ns / 1e6:.2f} ({100 * free_ns / parse_ns:.0f}%)"


def table(size: str, libs: list[str], cold: dict, warm: dict) -> list[str]:
    base_warm = median(warm[(size, BASE)], "parse_ns")
    base_cold = median(cold[(size, BASE)], "parse_ns")
    rows = [
        f"### {size}",
        "",
        "| library | input MB | warm ms | warm MB/s | warm ÷ tuk | cold ms | cold ÷ tuk "
        "| peak ÷ input | free ms, warm (% of parse) | free ms, cold (% of parse) "
        "| spread, warm / cold |",
        "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|",
    ]
    for lib in libs:
        w, c = warm.get((size, lib)), cold.get((size, lib))
        if not w or not c:
            continue
        size_bytes = c[0]["bytes"]
        w_ns, c_ns = median(w, "parse_ns"), median(c, "parse_ns")
        rows.append(
            f"| {lib} | {size_bytes / 1e6:.2f} | {w_ns / 1e6:.2f} | {size_bytes / w_ns * 1e3:.0f} "
            f"| {w_ns / base_warm:.2f} | {c_ns / 1e6:.2f} | {c_ns / base_cold:.2f} "
            f"| {median(c, 'peak_bytes') / size_bytes:.2f} "
            f"| {free_cell(median(w, 'free_ns'), w_ns)} "
            f"| {free_cell(median(c, 'free_ns'), c_ns)} "
            f"| {spread(w, 'parse_ns')} / {spread(c, 'parse_ns')} |")
    return rows


def main() -> None:
    if len(sys.argv) != 2:
        sys.exit(__doc__.split("\n\n")[1])
    cold, warm = load(Path(sys.argv[1]))
    libs = list(dict.fromkeys(lib for _, lib in cold))
    sizes = sorted({size for size, _ in cold}, key=lambda s: float(s.rstrip("MB")))
    rounds = max(len(runs) for runs in cold.values())
    load_ratio = statistics.median(r["wall_ns"] / r["parse_ns"]
                                   for runs in warm.values() for r in runs)
    out = []
    for size in sizes:
        out += table(size, libs, cold, warm) + [""]
    out += [
        f"Medians of {rounds} rounds. Times are the parsing thread's processor time (wall clock "
        f"÷ processor time over the warm parses: {load_ratio:.2f}, a measure of the machine's "
        "load). warm: Google Benchmark's loop in one process, the tree freed after each parse "
        "outside the parse's time (simdjson reuses one parser, as its documentation advises, so "
        "frees nothing then). cold: one parse in a fresh process, a new simdjson parser. "
        "÷ tuk: time for the same data as a multiple of tuk's. peak ÷ input: the rise of the "
        "process's peak resident memory over the cold parse, as a multiple of the library's own "
        "input size. spread: the range of the parse times over the rounds, as a percentage of "
        "their median. tuk-lex: tuk's lexer alone over the tuk text.",
    ]
    print("\n".join(out))


if __name__ == "__main__":
    main()
