#!/usr/bin/env python3
"""Times the Python package's tuk.loads beside the standard library's json.loads and
tomllib.loads and PyYAML's C loader, on the same data in each format, and prints a markdown
table of ratios.

Usage: PYTHONPATH=build/release/python python3 bench/python_loads.py DIR... [--rounds N]

Each DIR holds fleet.tuk, fleet.json, fleet.toml and fleet.yaml as bench/make_data.py writes
them (bench/run.sh leaves them in build/bench/data/LABEL). For each DIR: every library's value
is checked to be the same tree; then, in rounds that start with a different library each time,
every library's parse is repeated for at least 0.2 s in the process (warm, the median of the
rounds' means), and run once in a fresh interpreter (first: the call alone, timed around it).
Times are wall clock; ratios are
the library's time over tuk.loads's (above 1 is slower than tuk). "value" is the bytes of the
Python objects the result holds per byte of the tuk text (tracemalloc; tuk's own tree is freed
before loads returns).
"""

import argparse
import json
import statistics
import subprocess
import sys
import time
import tomllib
import tracemalloc
from pathlib import Path

import tuk

try:
    import yaml
    from yaml import CLoader
except ImportError:
    yaml = None

LIBRARIES = {  # name: (file, the import it needs, the call on the text)
    "tuk.loads": ("fleet.tuk", "import tuk", "tuk.loads"),
    "json.loads": ("fleet.json", "import json", "json.loads"),
    "tomllib.loads": ("fleet.toml", "import tomllib", "tomllib.loads"),
    "yaml CLoader": ("fleet.yaml", "import yaml", "lambda t: yaml.load(t, Loader=yaml.CLoader)"),
}
if yaml is None:
    del LIBRARIES["yaml CLoader"]

FIRST = """
import sys, time
{imp}
load = {call}
text = open(sys.argv[1], encoding="utf-8").read()
start = time.perf_counter()
value = load(text)
print(time.perf_counter() - start)
"""


def loader(call):
    return eval(call, {"tuk": tuk, "json": json, "tomllib": tomllib, "yaml": yaml})


def warm(load, text, min_time=0.2):
    n, start = 0, time.perf_counter()
    while True:
        load(text)
        n += 1
        spent = time.perf_counter() - start
        if spent >= min_time:
            return spent / n


def held(load, text):
    """The bytes of Python objects that the value holds (tracemalloc sees no C++ allocation)."""
    tracemalloc.start()
    value = load(text)
    size = tracemalloc.get_traced_memory()[0]
    tracemalloc.stop()
    del value
    return size


def first(imp, call, path):
    out = subprocess.run([sys.executable, "-c", FIRST.format(imp=imp, call=call), str(path)],
                         check=True, capture_output=True, text=True).stdout
    return float(out)


def shown(seconds):
    return f"{seconds * 1e6:.1f} µs" if seconds < 1e-3 else f"{seconds * 1e3:.2f} ms"


def run(folder, rounds):
    texts = {name: (folder / f).read_text(encoding="utf-8") for name, (f, _, _) in LIBRARIES.items()}
    calls = {name: loader(call) for name, (_, _, call) in LIBRARIES.items()}
    values = {name: calls[name](texts[name]) for name in LIBRARIES}
    for name, value in values.items():
        if value != values["tuk.loads"]:
            sys.exit(f"python_loads: {name} reads {folder} as another tree than tuk.loads")
    names = list(LIBRARIES)
    warm_times = {name: [] for name in names}
    first_times = {name: [] for name in names}
    for r in range(rounds):
        for name in names[r % len(names):] + names[:r % len(names)]:
            f, imp, call = LIBRARIES[name]
            warm_times[name].append(warm(calls[name], texts[name]))
            first_times[name].append(first(imp, call, folder / f))
    warm_median = {n: statistics.median(t) for n, t in warm_times.items()}
    first_median = {n: statistics.median(t) for n, t in first_times.items()}
    size = len(texts["tuk.loads"].encode())
    print(f"\n{folder.name}: fleet.tuk {size} bytes, {rounds} rounds\n")
    print("| library | warm | × tuk | first | × tuk | value / tuk byte |")
    print("|---|--:|--:|--:|--:|--:|")
    for name in names:
        value = held(calls[name], texts[name]) / size
        print(f"| {name} | {shown(warm_median[name])} | "
              f"{warm_median[name] / warm_median['tuk.loads']:.2f} | {shown(first_median[name])} | "
              f"{first_median[name] / first_median['tuk.loads']:.2f} | {value:.1f} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folders", nargs="+", type=Path)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    for folder in args.folders:
        run(folder, args.rounds)


if __name__ == "__main__":
    main()
