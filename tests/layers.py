#!/usr/bin/env python3
"""Checks that the library's includes point one way, down the stages.

Each folder of src/ is a stage, and each public header of include/tuk belongs to one. A file may
include its own stage and the stages below it, never one above or beside it. Prints every
include that breaks the rule and exits 1; exits 0 when there is none.

Usage: layers.py SOURCE_ROOT
"""
import pathlib
import re
import sys

# Stages from the bottom up. A stage may use the stages of lower rank; stages of equal rank are
# siblings and do not use each other.
RANKS = {
    "base": 0, "unicode": 1, "text": 2, "tree": 3, "lex": 4, "parse": 5,
    "write": 6, "decode": 6, "fmt": 6, "warn": 6, "import": 7, "edit": 7,
    "encode": 7, "capi": 7, "update": 8, "schema": 8,
}

# The stage of each public header; the umbrella header tuk.hpp is for programs, not the library.
PUBLIC = {
    "export": "base", "version": "base", "checked": "base", "position": "base",
    "format": "text",
    "arena": "tree", "object": "tree", "key_text": "tree", "value_type": "tree",
    "error": "lex", "lexer": "lex", "tokens": "lex",
    "parse": "parse", "parse_file": "parse",
    "print": "write", "json": "write", "literal": "write",
    "decode": "decode", "encode": "encode",
    "fmt": "fmt", "lossless": "fmt",
    "warnings": "warn",
    "from_json": "import",
    "syntax": "edit", "document": "edit",
    "update": "update", "tuk.h": "capi",
    "schema_export": "base",
    "schema": "schema", "schema_json_schema": "schema", "schema_of": "schema",
    "schema_shape": "schema",
}

# Stages that must not use some stage below them: the writers and the decoder read finished
# trees, and the encoder writes text from values; none of them needs the lexer or the parser.
BARRED = {"write": {"lex", "parse"}, "decode": {"lex", "parse"}, "encode": {"lex", "parse"}}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def stage_of(include):
    """The stage that an include names, or None for one outside the library."""
    parts = include.split("/")
    if parts[0] == "tuk":
        if len(parts) == 3 and parts[1] in ("decode", "encode"):
            return parts[1]
        name = parts[-1].removesuffix(".hpp")
        if name == "tuk":
            return "umbrella"
        return PUBLIC.get(name, "unknown")
    if len(parts) == 2 and parts[0] in RANKS:
        return parts[0]
    return None


def main():
    root = pathlib.Path(sys.argv[1])
    files = []
    for path in sorted((root / "src").glob("*/*")):
        files.append((path, path.parent.name))
    for path in sorted((root / "include" / "tuk").rglob("*.hpp")):
        include = "tuk/" + path.relative_to(root / "include" / "tuk").as_posix()
        stage = stage_of(include)
        if stage != "umbrella":
            files.append((path, stage))

    broken = []
    for path, stage in files:
        if path.suffix not in (".cpp", ".hpp"):
            continue
        if stage not in RANKS:
            broken.append(f"{path}: no stage is known for this file")
            continue
        for include in INCLUDE.findall(path.read_text(encoding="utf-8")):
            used = stage_of(include)
            if used is None or used == stage:
                continue
            if used not in RANKS or RANKS[used] >= RANKS[stage] or used in BARRED.get(stage, ()):
                broken.append(f"{path.relative_to(root)}: {stage} includes \"{include}\" ({used})")
    for line in broken:
        print(line)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
