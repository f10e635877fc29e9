#!/usr/bin/env python3
"""make_seeds.py DIR [MAX_LEN]

Writes hostile inputs for the fuzz targets into DIR, one file each, none longer than MAX_LEN
bytes (default 4096), so that the fuzzer starts from shapes it would take long to find alone:
deep nesting, long lines, long same-key chains, keys that all fall into one hash bucket, numbers
at the edges of their range, and the shapes of faults found before (an empty key beside a key that
shares its slot of the parser's key cache, one wide key among short ones lined up by the
formatter, a comment before a list's comma, long digit runs in error messages, keys added
under a section header, comments around the commas of list elements). Deterministic;
standard library only.
"""
import pathlib
import random
import sys

# libstdc++ hashes a string with MurmurHash64A: for each 8-byte block, h = (h ^ mix(block)) * MUL.
MASK = (1 << 64) - 1
MUL = 0xC6A4A7935BD1E995
MUL_INVERSE = pow(MUL, -1, 1 << 64)
TOP_BIT = 1 << 63


def xorshift47(v):
    return v ^ (v >> 47)  # its own inverse on 64 bits


def mix(block):
    return xorshift47(block * MUL & MASK) * MUL & MASK


def unmix(value):
    return xorshift47(value * MUL_INVERSE & MASK) * MUL_INVERSE & MASK


def fits_quoted_key(raw):
    """Whether the bytes stand for themselves between double quotes."""
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return all(ch >= " " and ch != "\x7f" and ch not in '"\\${}' for ch in text)


def twin_blocks():
    """Two 8-byte blocks whose mixed values differ in the top bit alone.

    Multiplying by the odd MUL keeps a difference in the top bit alone, so after any block
    sequence the hash state differs from another sequence of the same length by the top bit per
    twin swapped: keys that use the second block an even number of times all hash alike.
    """
    rng = random.Random(7)
    while True:
        first = bytes(rng.randrange(0x20, 0x7F) for _ in range(8))
        second = unmix(mix(int.from_bytes(first, "little")) ^ TOP_BIT).to_bytes(8, "little")
        if fits_quoted_key(first) and fits_quoted_key(second):
            return first, second


def colliding_keys(count):
    """count assignments with distinct quoted keys that share one std::hash value."""
    first, second = twin_blocks()
    bits = max(1, (count - 1).bit_length())
    lines = []
    for i in range(count):
        picks = [(i >> b) & 1 for b in range(bits)]
        picks.append(sum(picks) % 2)  # an even number of second blocks
        key = b"".join(second if p else first for p in picks).decode()
        lines.append(f'"{key}" = 1\n')
    return "".join(lines)


def fitting(unit, max_len, fixed=0):
    """How many copies of unit fit beside fixed bytes."""
    return (max_len - fixed) // len(unit)


def seeds(max_len):
    n = max_len // 2
    yield "colliding_keys", colliding_keys(max_len // 80)
    yield "deep_sections", "a{" * (max_len // 3) + "}" * (max_len // 3)
    yield "deep_values", "a = {" * (max_len // 6) + "}" * (max_len // 6)
    yield "deep_unclosed", "a{" * n
    yield "key_run", "a " * fitting("a ", max_len, 2) + "{}"
    yield "minus_run", "a = " + "-" * (max_len - 6) + "1"
    yield "bracket_run", "a = " + "[" * (max_len - 4)
    yield "interpolation_depth", 'a = "${' + "{" * (n - 8) + "}" * (n - 8) + '}"'
    yield "same_key_values", "a = 1\n" * fitting("a = 1\n", max_len)
    yield "same_key_sections", "a { x = 1 }\n" * fitting("a { x = 1 }\n", max_len)
    yield "mixed_chain", "a { x = 1 } a = 2 a {} a = null a = [1, 2] a { y = 3 }\n"
    yield "long_identifier", "k" * (max_len - 4) + " = 1"
    yield "long_string", 'a = "' + "x" * (max_len - 6) + '"'
    yield "long_line", "".join(f"k{i} = {i} " for i in range(max_len // 12))
    yield "long_comment", "# " + "c" * (max_len - 10) + "\na = 1\n"
    yield "long_heredoc", "a = <<EOT\n" + "line\n" * fitting("line\n", max_len, 14) + "EOT\n"
    yield "many_lines", "\n" * (max_len - 6) + "a = 1\n"
    yield "numbers", (
        "i = 9223372036854775807\nj = -9223372036854775808\nk = 9223372036854775808\n"
        "f = 1e308\ng = 1e400\nh = 1e-400\nm = 0.1e-5\nn = 1.\no = --1\np = 1.2.3\n"
        "l = [1, 2.5, -3, \"s\", true, null, ]\n"
    )
    yield "unclosed_comment", "a = 1 /* " + "x" * 64
    yield "unclosed_string", 'a = "abc'
    yield "unclosed_heredoc", "a = <<EOT\nbody\n"
    yield "code_point_zero", "a \0b = 1\nc = \"x\0y\"\n"
    # The parser keeps key texts in a cache of 512 slots; "" and "k200" share slot 0, whose
    # empty default differs from an empty key read from the text. Once with few entries (which
    # are chained by a scan), once with more than 16 (which go through a hash table).
    yield "empty_key_slot_zero", '"" = 1\nk200 = 2\n"" = 3\n'
    yield "empty_key_slot_zero_many", (
        '"" = 1\nk200 = 2\n"" = 3\n' + "".join(f"k{i} = {i}\n" for i in range(20)) + '"" = 4\n'
        'b { "" = 1 k682 = 2 "" = 3 }\n'
    )
    wide = "w" * (max_len // 2)
    yield "wide_key_alignment", wide + " = 1\n" + "a = 1\n" * fitting("a = 1\n", max_len, len(wide) + 5)
    yield "comment_before_comma", (
        "a = [1 # c\n, 2 /* d */, 3\n# e\n, 4 // f\n,]\nb = [<<E\nx\nE\n/* g */, 5]\n"
    )
    yield "long_digits", "x = " + "9" * (max_len - 4)
    yield "long_octal", "x = 0" + "8" * (max_len - 5)
    yield "long_float_digits", "x = 1." + "9" * (max_len - 8) + "e"
    yield "long_float_range", "x = " + "9" * (max_len - 6) + ".5"
    yield "long_float_exponent", "x = 1." + "9" * (max_len // 2) + "e" + "9" * (max_len // 2 - 8)
    path = [f"k{i}" for i in range(max_len // 16)]
    yield "deep_path", "".join(f"{k} {{ " for k in path) + "x = 1 " + "} " * len(path)
    yield "deep_path_unclosed", "".join(f"{k} {{\n" for k in path) + "x = 1\n"
    label = '"' + "L" * (max_len // 4) + '"'
    body = "".join(f"k{i} = {i}\n" for i in range(max_len // 20))
    yield "long_label_block", label + " {\n" + body + "}\n"
    collide = colliding_keys(max_len // 100).splitlines(keepends=True)
    yield "colliding_keys_in_block", (
        's "t" {\n' + "".join(collide) + '}\ns "t" {\n' + "".join(collide[:4]) + "}\n"
    )
    # Keys added under a key of a section header that is not its last, labelled and repeated.
    yield "section_header_keys", (
        'a b c { x = 1 }\ns "x" {\n  p = 1\n}\ns "y" { p = 2 }\nd /* k */ e {}\nd f {}\n'
        "t {\n\tg h {\n\t\tx = 1\n\n\t\tz = <<E\n  h\nE\n\t}\n}\n"
    )
    # Comments around the commas of list elements, on one line and over lines.
    yield "list_element_comments", (
        "l = [1, /* before2 */ 2]\nm = [1, 2, /* in */ 3]\nn = [1 /* one */, 2, /* b */ 3,]\n"
        "o = [1, # one\n  2]\np = [\n  1, 2, # two\n  // before3\n  3,\n]\n"
        "q = [\n  1, # one\n  /* two */ 2\n]\n"
    )

    # Schemas with a document to check after a byte 0: a tree of blocks with a deep document, and
    # labelled, repeated, open and limited fields with a document that breaks each rule.
    depth = max_len // 16
    yield "schema_tree", (
        'field "a" {\n  type = "Node"\n}\ntype "Node" {\n  type = "block"\n'
        '  field "a" {\n    type = "Node"\n  }\n}\n\0' + "a {" * depth + "}" * depth
    )
    yield "schema_rules", (
        'field "service" {\n  type = "block"\n  label {\n    pattern = "[a-z]+"\n  }\n'
        '  field "port" {\n    type = "integer"\n    required = true\n    min = 1\n'
        '    max = 65535\n  }\n  field "mode" {\n    type = "string"\n    enum "dev" { }\n'
        '    enum "prod" { }\n  }\n  field "tags" {\n    type = "list"\n    max = 2\n'
        '    items {\n      type = "string"\n    }\n  }\n  field "wait" {\n'
        '    type = "duration"\n    min = "1ms"\n    repeat {\n      max = 2\n    }\n  }\n'
        '  other {\n    type = "float"\n  }\n}\n\0'
        'service "web" { port = 70000 mode = "prdo" tags = ["a", 1, "c"] wait = "0.5ms"\n'
        '  wait = 1 wait = 2 x = "y" }\nservice "Web" { }\nservice "web" { prot = 1 }\n'
    )
    yield "schema_circle", 'type "A" {\n  type = "B"\n}\ntype "B" {\n  type = "A"\n}\n\0a = 1\n'


def main():
    out = pathlib.Path(sys.argv[1])
    max_len = int(sys.argv[2]) if len(sys.argv) > 2 else 4096
    out.mkdir(parents=True, exist_ok=True)
    for name, text in seeds(max_len):
        data = text.encode("utf-8")
        assert len(data) <= max_len, name
        (out / f"{name}.tuk").write_bytes(data)


if __name__ == "__main__":
    main()
