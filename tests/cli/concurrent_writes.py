#!/usr/bin/env python3
"""Checks that tuk commands rewriting one file at the same time lose none of their changes.

Usage: concurrent_writes.py TOOL [ROUNDS]

Each round starts WRITERS `tuk set -w` at once on one file, each adding a key of its own, and
then `tuk unset -w` of half of those keys at once. No writer that exits 0 may lose its change
(the worst fault: a change reported as done that is not in the file), and as tuk writers take
turns, none should fail either: the file must end with exactly the keys added and not removed.
"""

import json
import pathlib
import subprocess
import sys
import tempfile

WRITERS = 40


def run_all(commands):
    processes = [subprocess.Popen(c, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                 for c in commands]
    return [(p.wait(timeout=120), p.stderr.read()) for p in processes]


def report(failures, what, keys, results, wanted, found):
    """Adds the lost changes (writers that exited 0) and the failed writers to failures."""
    done = {k for k, (status, _) in zip(keys, results) if status == 0}
    lost = sorted(k for k in done if (k in found) != wanted)
    if lost:
        failures.append(f"{what}: {len(lost)} writers exited 0 and lost their change: {lost}")
    errors = [err for status, err in results if status != 0]
    if errors:
        failures.append(f"{what}: {len(errors)} writers failed, the first with {errors[0]!r}")


def keys_in(tool, path):
    """The top-level keys of the file at path; none when it no longer parses."""
    done = subprocess.run([tool, "json", path], capture_output=True, timeout=60)
    if done.returncode != 0:
        return set()
    return set(json.loads(done.stdout))


def main():
    tool = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        path = pathlib.Path(tmp) / "f.tuk"
        for r in range(rounds):
            path.write_bytes(b"# shared\nbase = 0\n")
            added = [f"k{i}" for i in range(WRITERS)]
            results = run_all([[tool, "set", "-w", path, k, "1"] for k in added])
            report(failures, f"round {r}, set -w", added, results, True, keys_in(tool, path))
            removed = added[::2]
            results = run_all([[tool, "unset", "-w", path, k] for k in removed])
            found = keys_in(tool, path)
            report(failures, f"round {r}, unset -w", removed, results, False, found)
            if found != set(added) - set(removed) | {"base"}:
                failures.append(f"round {r}: the file ends with {sorted(found)}")
        leftovers = sorted(p.name for p in pathlib.Path(tmp).iterdir() if p.name != "f.tuk")
        if leftovers:
            failures.append(f"files left behind: {leftovers}")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
