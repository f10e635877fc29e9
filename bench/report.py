#!/usr/bin/env python3
"""Prints the markdown tables of a bench/run.sh run from its results folder.

    report.py RESULTS_DIR

Reads RESULTS_DIR/cold-ROUND.jsonl (one line per `parse_bench --cold` run; for a small data set,
several fresh processes per library in a round, of which the round keeps the median) and
RESULTS_DIR/warm-*.json (Google Benchmark's JSON output), and prints the median of every figure
over the rounds: first the parse times at every data size, then one table per size, smallest
first. Times are the parsing thread's processor time. The cold.jsonl of older runs (one line a
round) is read too.
"""

import json
import re
import statistics
import sys
from collections import defaultdict
from pathlib import Path

BASE = "tuk"
SMALL = 10**6  # below this many bytes, times in µs, and no peak ÷ input
COLD_KEYS = ("parse_ns", "parse_wall_ns", "free_ns", "free_wall_ns", "peak_bytes", "clock_ns")


def size_bytes(label: str) -> float:
    """The bytes of a data folder's name: 4KB, 40KB, 2MB (10^3 and 10^6 bytes)."""
    m = re.fullmatch(r"(\d+(?:\.\d+)?)(B|KB|MB)", label)
    if not m:
        sys.exit(f"report: not a data size: {label}")
    return float(m.group(1)) * {"B": 1, "KB": 1e3, "MB": 1e6}[m.group(2)]


def round_of(runs: list) -> dict:
    """One round's figures from its cold runs: the median of each over the processes."""
    out = dict(runs[0])
    for key in COLD_KEYS:
        if all(key in r for r in runs):
            out[key] = statistics.median(r[key] for r in runs)
    out["processes"] = len(runs)
    return out


def load(results: Path) -> tuple[dict, dict]:
    """Cold and warm rounds, as {(size, lib): [round, ...]}."""
    cold: dict = defaultdict(list)
    for path in sorted(results.glob("cold*.jsonl")):
        runs: dict = defaultdict(list)
        with open(path, encoding="utf-8") as f:
            for i, line in enumerate(f):
                run = json.loads(line)
                key = (Path(run["file"]).parent.name, run["lib"])
                # cold.jsonl, of older runs, holds one line per round.
                runs[key + ((i,) if path.name == "cold.jsonl" else ())].append(run)
        for key, same in runs.items():
            cold[key[:2]].append(round_of(same))
    if not cold:
        sys.exit(f"report: no cold runs in {results}")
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


def unit(size: str) -> tuple[str, float]:
    """The unit of time for a data size's table, and its nanoseconds."""
    return ("µs", 1e3) if size_bytes(size) < SMALL else ("ms", 1e6)


def number(x: float) -> str:
    """A figure with about three significant digits, and no fewer than its integer digits."""
    return f"{x:.0f}" if x >= 100 else f"{x:.1f}" if x >= 10 else f"{x:.2f}"


def free_cell(free_ns: float, parse_ns: float, scale: float) -> str:
    return f"{number(free_ns / scale)} ({100 * free_ns / parse_ns:.0f}%)"


def overview(sizes: list[str], libs: list[str], cold: dict, warm: dict) -> list[str]:
    """Every library's warm and cold parse time at every size."""
    head = ["library"]
    for size in sizes:
        name, _ = unit(size)
        head += [f"{size} warm {name}", f"{size} cold {name}"]
    rows = [
        "### Parse time by data size",
        "",
        "| " + " | ".join(head) + " |",
        "|---|" + "--:|" * (len(head) - 1),
    ]
    for lib in libs:
        cells = [lib]
        for size in sizes:
            _, scale = unit(size)
            w, c = warm.get((size, lib)), cold.get((size, lib))
            cells.append(number(median(w, "parse_ns") / scale) if w else "")
            cells.append(number(median(c, "parse_ns") / scale) if c else "")
        rows.append("| " + " | ".join(cells) + " |")
    return rows


def table(size: str, libs: list[str], cold: dict, warm: dict) -> list[str]:
    base_warm = median(warm[(size, BASE)], "parse_ns")
    base_cold = median(cold[(size, BASE)], "parse_ns")
    name, scale = unit(size)
    small = size_bytes(size) < SMALL
    in_name, in_scale = ("KB", 1e3) if small else ("MB", 1e6)
    rows = [
        f"### {size}",
        "",
        f"| library | input {in_name} | warm {name} | warm MB/s | warm ÷ tuk | cold {name} "
        f"| cold ÷ tuk | peak ÷ input | free {name}, warm (% of parse) "
        f"| free {name}, cold (% of parse) | spread, warm / cold |",
        "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|",
    ]
    for lib in libs:
        w, c = warm.get((size, lib)), cold.get((size, lib))
        if not w or not c:
            continue
        input_bytes = c[0]["bytes"]
        w_ns, c_ns = median(w, "parse_ns"), median(c, "parse_ns")
        peak = "–" if small else f"{median(c, 'peak_bytes') / input_bytes:.2f}"
        rows.append(
            f"| {lib} | {input_bytes / in_scale:.2f} | {number(w_ns / scale)} "
            f"| {input_bytes / w_ns * 1e3:.0f} | {w_ns / base_warm:.2f} | {number(c_ns / scale)} "
            f"| {c_ns / base_cold:.2f} | {peak} "
            f"| {free_cell(median(w, 'free_ns'), w_ns, scale)} "
            f"| {free_cell(median(c, 'free_ns'), c_ns, scale)} "
            f"| {spread(w, 'parse_ns')} / {spread(c, 'parse_ns')} |")
    return rows


def main() -> None:
    if len(sys.argv) != 2:
        sys.exit(__doc__.split("\n\n")[1])
    cold, warm = load(Path(sys.argv[1]))
    libs = list(dict.fromkeys(lib for _, lib in cold))
    sizes = sorted({size for size, _ in cold}, key=size_bytes)
    rounds = max(len(runs) for runs in cold.values())
    load_ratio = statistics.median(r["wall_ns"] / r["parse_ns"]
                                   for runs in warm.values() for r in runs)
    clocks = [r["clock_ns"] for runs in warm.values() for r in runs if "clock_ns" in r]
    small = [r["processes"] for (size, _), runs in cold.items() for r in runs
             if size_bytes(size) < SMALL]
    out = overview(sizes, libs, cold, warm) + [""]
    for size in sizes:
        out += table(size, libs, cold, warm) + [""]
    notes = [
        f"Medians of {rounds} round{'s' if rounds > 1 else ''}. Times are the parsing thread's "
        f"processor time (wall clock ÷ processor time over the warm parses: {load_ratio:.2f}, a "
        "measure of the machine's load)",
        f", less the cost of reading the clocks ({statistics.median(clocks):.0f} ns an interval)"
        if clocks else "",
        ". warm: Google Benchmark's loop in one process, the tree freed after each parse "
        "outside the parse's time (simdjson reuses one parser, as its documentation advises, so "
        "frees nothing then). cold: one parse in a fresh process, a new simdjson parser",
        f"; under 1 MB, a round takes the median of {statistics.median(small):.0f} fresh "
        "processes" if small else "",
        ". ÷ tuk: time for the same data as a multiple of tuk's. peak ÷ input: the rise of the "
        "process's peak resident memory over the cold parse, as a multiple of the library's own "
        "input size",
        "; – under 1 MB, where the pages that any first parse brings in (the parser's code, the "
        "allocator's first heap) outweigh the tree" if small else "",
        ". spread: the range of the parse times over the rounds, as a percentage of their "
        "median. tuk-lex: tuk's lexer alone over the tuk text.",
    ]
    out.append("".join(notes))
    print("\n".join(out))


if __name__ == "__main__":
    main()
