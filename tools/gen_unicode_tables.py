#!/usr/bin/env python3
"""Writes src/unicode/tables.cpp from the Unicode character database.

The tables are range lists for White_Space, the letters (category L), the decimal digits
(category Nd) and the printable code points (categories L, M, N, P, S and U+0020), and the
simple case folding (the C and S mappings of CaseFolding.txt) as runs of equal offset.

Usage: python3 tools/gen_unicode_tables.py [--ucd DIR] [--out FILE]

DIR defaults to /usr/share/unicode (Debian package unicode-data) and FILE to
src/unicode/tables.cpp next to this script. The output depends on the data files alone.
"""

import argparse
import pathlib
import re
import sys

UNICODE_VERSION = "15.0.0"

LETTER = {"Lu", "Ll", "Lt", "Lm", "Lo"}
DIGIT = {"Nd"}
PRINT = LETTER | {"Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po",
                  "Sm", "Sc", "Sk", "So"}


def data_lines(path):
    """Yields the fields of each data line of a UCD file, comments and blanks left out."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def check_version(path):
    """Fails unless the file's first line names the expected Unicode version."""
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    m = re.match(r"# \w+-(\d+\.\d+\.\d+)\.txt", first)
    if not m or m.group(1) != UNICODE_VERSION:
        sys.exit(f"{path}: expected Unicode {UNICODE_VERSION}, found {first.strip()!r}")


def parse_code_points(field):
    """Reads 'XXXX' or 'XXXX..YYYY' as an inclusive range."""
    lo, _, hi = field.partition("..")
    return int(lo, 16), int(hi or lo, 16)


def categories(path):
    """Returns (lo, hi, category) for every assigned code point of UnicodeData.txt.

    The big blocks (CJK ideographs, Hangul syllables, private use...) appear as a pair of lines
    named '<..., First>' and '<..., Last>' that stand for every code point between them.
    """
    result = []
    first = None
    for fields in data_lines(path):
        cp, name, category = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            first = cp
        elif name.endswith(", Last>"):
            result.append((first, cp, category))
            first = None
        else:
            result.append((cp, cp, category))
    return result


def merge(ranges):
    """Sorts inclusive ranges and joins those that overlap or touch."""
    merged = []
    for lo, hi in sorted(ranges):
        if merged and lo <= merged[-1][1] + 1:
            merged[-1] = (merged[-1][0], max(merged[-1][1], hi))
        else:
            merged.append((lo, hi))
    return merged


def white_space(path):
    return merge(parse_code_points(f[0]) for f in data_lines(path) if f[1] == "White_Space")


def simple_folds(path):
    """Returns the sorted (from, to) pairs of the C and S mappings."""
    folds = {}
    for code, status, mapping, *_ in data_lines(path):
        if status in ("C", "S"):
            folds[int(code, 16)] = int(mapping, 16)
    return sorted(folds.items())


def fold_runs(folds):
    """Groups the sorted (from, to) pairs into runs (lo, hi, delta, stride).

    A run maps lo, lo + stride, ..., hi to themselves plus delta. It is made of pairs adjacent in
    the sorted list, so every code point inside it but off the stride has no mapping.
    """
    runs = []
    for cp, to in folds:
        delta = to - cp
        if runs:
            lo, hi, run_delta, stride = runs[-1]
            if delta == run_delta and (lo == hi or cp - hi == stride):
                runs[-1] = (lo, cp, delta, cp - hi)
                continue
        runs.append((cp, cp, delta, 1))
    return runs


def hex_cp(cp):
    return f"0x{cp:04X}"


def range_table(name, doc, ranges):
    rows = "".join(f"    {{{hex_cp(lo)}, {hex_cp(hi)}}},\n" for lo, hi in ranges)
    return (f"// {doc}: {len(ranges)} ranges.\n"
            f"constexpr Range k{name}Ranges[] = {{\n{rows}}};\n")


def fold_table(runs):
    rows = "".join(f"    {{{hex_cp(lo)}, {hex_cp(hi)}, {delta}, {stride}}},\n"
                   for lo, hi, delta, stride in runs)
    return (f"// Simple case folding: {len(runs)} runs.\n"
            f"constexpr FoldRun kSimpleFoldRuns[] = {{\n{rows}}};\n")


def render(ucd):
    for name in ("PropList.txt", "CaseFolding.txt"):
        check_version(ucd / name)
    cats = categories(ucd / "UnicodeData.txt")

    def with_category(wanted):
        return merge((lo, hi) for lo, hi, cat in cats if cat in wanted)

    tables = [
        ("WhiteSpace", "White_Space", white_space(ucd / "PropList.txt")),
        ("Letter", "General category L", with_category(LETTER)),
        ("Digit", "General category Nd", with_category(DIGIT)),
        ("Print", "General category L, M, N, P or S, and U+0020",
         merge(with_category(PRINT) + [(0x20, 0x20)])),
    ]
    runs = fold_runs(simple_folds(ucd / "CaseFolding.txt"))

    out = [
        f"// Generated from the Unicode {UNICODE_VERSION} character database by\n"
        "// tools/gen_unicode_tables.py; do not edit. Regenerate with\n"
        "//   python3 tools/gen_unicode_tables.py --ucd /usr/share/unicode\n"
        "\n"
        '#include "unicode/tables.hpp"\n'
        "\n"
        "namespace tuk::unicode::tables {\n"
        "\n"
        "namespace {\n"
        "\n"
        "// clang-format off\n"
    ]
    out += [range_table(name, doc, ranges) + "\n" for name, doc, ranges in tables]
    out += [fold_table(runs), "// clang-format on\n", "\n", "}  // namespace\n", "\n"]
    out += [f"constinit const std::span<const Range> k{name} = k{name}Ranges;\n"
            for name, _, _ in tables]
    out += [
        "constinit const std::span<const FoldRun> kSimpleFold = kSimpleFoldRuns;\n",
        "\n",
        "}  // namespace tuk::unicode::tables\n",
    ]
    return "".join(out)


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ucd", type=pathlib.Path, default=pathlib.Path("/usr/share/unicode"),
                        help="folder of UnicodeData.txt, PropList.txt and CaseFolding.txt")
    parser.add_argument("--out", type=pathlib.Path, default=root / "src" / "unicode" / "tables.cpp",
                        help="the C++ file to write")
    args = parser.parse_args()
    args.out.write_text(render(args.ucd), encoding="utf-8")


if __name__ == "__main__":
    main()
