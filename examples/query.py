"""Reads a configuration file with the Python package tuk and prints what a path of keys leads
to as JSON with its place, or the error that stops it with its position:

    python3 examples/query.py examples/service.tuk service checkout port
"""

import sys

import tuk


def main(argv: list[str]) -> int:
    if len(argv) < 2:
        print("usage: query.py FILE [KEY...]", file=sys.stderr)
        return 2
    with open(argv[1], "rb") as f:
        try:
            root = tuk.parse(f.read())
        except tuk.TukError as error:
            print(f"{argv[1]}: {error}", file=sys.stderr)
            for note in error.notes:
                kind = "help" if note.help else "note"
                print(f"{argv[1]}: Line {note.line}, column {note.column}: {kind}: {note.message}",
                      file=sys.stderr)
            print(f"error at line {error.line}, column {error.column}", file=sys.stderr)
            return 1
    node = root.find(*argv[2:])
    if node is None:
        print("not found", file=sys.stderr)
        return 1
    print(f"{node.to_json()} (line {node.line}, column {node.column})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
