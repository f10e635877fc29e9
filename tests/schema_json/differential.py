#!/usr/bin/env python3
"""Checks that a schema and its JSON Schema export agree on which documents are valid.

Usage: differential.py TUK [COUNT]

For a few schemas that use every rule of schemas between them, random documents are written
(seeded, so a failure repeats), most of them valid and the rest near misses: a wrong kind, a
number or a length out of range, a string outside the enum or the pattern, an unknown key, a
missing required key, a key given more often than it may be. Each is checked twice:
`tuk check --schema` on the text, and a Draft 2020-12 validator on `tuk json` of the text
(and for some valid ones, on `tuk json --schema`, shaped by the schema) against
`tuk schema export --json-schema` of the schema. The verdicts (valid or not) must be equal.

A few rules have no JSON Schema form, so the export takes somewhat more than the schema; the
generator leaves these cases out (each was seen to differ):
- a label given in two nodes of a key (service "a" { } service "a" { }): the JSON is an array
  of two objects, each valid alone;
- a key without repeat given twice where its type is any: the array of its values is a value
  too;
- a float with no fraction (2.0) where an integer is expected: JSON Schema calls 2.0 an integer;
- deprecation: a warning, not a failure, so it never changes a verdict either way;
- duration texts: the export checks their form only, so a text is given only within the
  limits (numbers of seconds are checked both ways), and with no more than 19 digits;
- patterns: RE2's syntax and JSON Schema's (ECMA-262) share a large common part, which the
  patterns here keep to.
"""

import json
import os
import random
import subprocess
import sys
import tempfile

from jsonschema import Draft202012Validator

# A schema is written from a small model, so that the generator knows what each key takes:
#   type:  {"kind": KIND, "min", "max", "pattern", "enum", "items", "fields", "other"}
#          or {"ref": NAME} for a named type
#   field: {"key", "type", "required", "repeat": (min, max or None), "label": pattern or "",
#           "deprecated"}


def scalar(kind, **rules):
    return dict(kind=kind, **rules)


def block(fields, other=None):
    return {"kind": "block", "fields": fields, "other": other}


def field(key, type_, **rules):
    return dict(key=key, type=type_, **rules)


LEVEL = scalar("integer", min=0, max=9)
SERVER = block([
    field("host", scalar("string", min=1, max=12), required=True),
    field("weight", scalar("integer", min=0, max=100)),
    field("backup", scalar("boolean")),
])
# A type that holds itself through a labelled field: a tree of blocks.
NODE = block([
    field("size", scalar("integer", min=0), required=True),
    field("child", {"ref": "Node"}, label="[a-z]+", repeat=(0, 2)),
])

SERVICE = {
    "doc": "A service.",
    "types": {"Level": LEVEL, "Server": SERVER, "Node": NODE},
    "root": block([
        field("name", scalar("string", min=2, max=8, pattern="[a-z][a-z0-9-]*"), required=True),
        field("port", scalar("integer", min=1, max=65535)),
        field("ratio", scalar("float", min=-0.5, max=1.5)),
        field("debug", scalar("boolean")),
        field("nothing", scalar("null")),
        field("anything", scalar("any")),
        field("timeout", scalar("duration", min=0.001, max=3600)),
        field("skew", scalar("duration", min=-5, max=5)),
        field("wait", scalar("duration")),
        field("mode", scalar("string", enum=["dev", "prod", "a b"])),
        field("tags", scalar("list", min=1, max=3, items=scalar("string", max=4))),
        field("weights", scalar("list", items=scalar("float", min=0))),
        field("mixed", scalar("list", items=scalar("any"))),
        field("tls", block([
            field("cert", scalar("string"), required=True),
            field("key", scalar("string")),
        ])),
        field("old", scalar("integer"), deprecated="use port"),
        field("server", {"ref": "Server"}, repeat=(0, 3)),
        field("peer", scalar("string", pattern="[a-z]+"), repeat=(2, 4)),
        field("tree", {"ref": "Node"}, label="[a-z]+"),
        field("env", block([], other=scalar("string"))),
        field("level", {"ref": "Level"}),
        field("limits", block([field("cpu", {"ref": "Level"})], other={"ref": "Level"})),
    ]),
}

# An open top level: any key takes an integer; and a labelled key needed twice or more.
OPEN = {
    "doc": "",
    "types": {},
    "root": block([
        field("site", block([field("url", scalar("string"), required=True)]),
              label="", required=True, repeat=(2, 5)),
        field("count", scalar("integer", max=-1)),
    ], other=scalar("integer", min=0, max=10)),
}

SCHEMAS = {"service": SERVICE, "open": OPEN}

# One document in this many, when valid, is also checked in the JSON that tuk json shapes by the
# schema (a run of its own for each, so not all of them).
SHAPED_EVERY = 5

def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def number(v):
    return repr(v) if isinstance(v, float) else str(v)


# Writing a schema from its model.

def type_text(t, out, depth):
    pad = "  " * depth
    if "ref" in t:
        out.append(f'{pad}type = "{t["ref"]}"')
        return
    out.append(f'{pad}type = "{t["kind"]}"')
    for bound in ("min", "max"):
        if bound in t:
            out.append(f"{pad}{bound} = {number(t[bound])}")
    if "pattern" in t:
        out.append(f"{pad}pattern = {quote(t['pattern'])}")
    for value in t.get("enum", []):
        out.append(f"{pad}enum {quote(value)} {{ }}")
    if "items" in t:
        out.append(f"{pad}items {{")
        type_text(t["items"], out, depth + 1)
        out.append(f"{pad}}}")
    for f in t.get("fields", []):
        field_text(f, out, depth)
    if t.get("other"):
        out.append(f"{pad}other {{")
        type_text(t["other"], out, depth + 1)
        out.append(f"{pad}}}")


def field_text(f, out, depth):
    pad = "  " * depth
    out.append(f"{pad}field {quote(f['key'])} {{")
    type_text(f["type"], out, depth + 1)
    if f.get("required"):
        out.append(f"{pad}  required = true")
    if f.get("deprecated"):
        out.append(f"{pad}  deprecated = {quote(f['deprecated'])}")
    if "repeat" in f:
        lo, hi = f["repeat"]
        most = f" max = {hi}" if hi is not None else ""
        out.append(f"{pad}  repeat {{ min = {lo}{most} }}")
    if "label" in f:
        rule = f" pattern = {quote(f['label'])}" if f["label"] else ""
        out.append(f"{pad}  label {{{rule} }}")
    out.append(f"{pad}}}")


def schema_text(schema):
    out = []
    if schema["doc"]:
        out.append(f"doc = {quote(schema['doc'])}")
    root = schema["root"]
    for f in root["fields"]:
        field_text(f, out, 0)
    if root.get("other"):
        out.append("other {")
        type_text(root["other"], out, 1)
        out.append("}")
    for name, t in schema["types"].items():
        out.append(f"type {quote(name)} {{")
        type_text(t, out, 1)
        out.append("}")
    return "\n".join(out) + "\n"


# Random documents: each key of the model given or not, as often as it may be, with values
# that keep its rules; at each choice, with the document's chance of a near miss, one that
# breaks them instead. Whether a document is valid is left to the two checkers.

class Generator:
    def __init__(self, schema, rng):
        self.types = schema["types"]
        self.root = schema["root"]
        self.rng = rng
        self.miss = 0  # the chance of a near miss at each choice, set per document

    def resolve(self, t):
        while "ref" in t:
            t = self.types[t["ref"]]
        return t

    def bad(self):
        return self.rng.random() < self.miss

    def word(self, lo=1, hi=8, alphabet="abcdefghij"):
        return "".join(self.rng.choice(alphabet) for _ in range(self.rng.randint(lo, hi)))

    def wrong_kind(self, kind, in_list=False):
        choices = {
            "integer": ["2.5", '"5"', "true", "null", "[1]", "{ }"],
            "float": ['"1.5"', "false", "null", "[1.5]", "{ }"],
            "string": ["5", "true", "null", '["x"]', "{ }"],
            "boolean": ['"true"', "1", "null", "[true]"],
            "null": ["0", '"null"', "false", "[]"],
            "duration": ["true", "null", '"5"', '"5 s"', '"1x"', "[1]", "{ }"],
            "list": ["1", '"x"', "true", "{ }"],
        }[kind]
        if in_list:  # lists hold scalars only
            choices = [c for c in choices if c[0] not in "[{"]
        return self.rng.choice(choices)

    def scalar_value(self, t, in_list=False):
        kind = t["kind"]
        r = self.rng
        if kind == "any":
            values = ["1", "2.5", '"x"', "true", "null"]
            return r.choice(values if in_list else values + ['[1, "a"]', "{ a = 1 }", "{ }"])
        if kind != "list" and self.bad():
            return self.wrong_kind(kind, in_list)
        if kind == "integer":
            lo, hi = t.get("min", -1000), t.get("max", 1000)
            if self.bad() and ("min" in t or "max" in t):
                return str(r.choice(([lo - 1] if "min" in t else []) +
                                    ([hi + 1] if "max" in t else [])))
            return str(r.choice([lo, hi, r.randint(lo, hi)]))
        if kind == "float":
            lo, hi = t.get("min", -1000.0), t.get("max", 1000.0)
            if self.bad() and ("min" in t or "max" in t):
                return number(r.choice(([lo - 0.25] if "min" in t else []) +
                                       ([hi + 0.25] if "max" in t else [])))
            v = r.choice([lo, hi, round(r.uniform(lo, hi), 3)])
            return number(v) if isinstance(v, float) else str(v)
        if kind == "boolean":
            return r.choice(["true", "false"])
        if kind == "null":
            return "null"
        if kind == "string":
            return quote(self.string_value(t))
        if kind == "duration":
            return self.duration_value(t)
        if kind == "list":
            if self.bad():
                return self.wrong_kind("list")
            lo, hi = t.get("min", 0), t.get("max", 4)
            n = r.randint(lo, hi)
            if self.bad():
                n = r.choice([max(0, lo - 1), hi + 1])
            items = self.resolve(t["items"])
            return "[" + ", ".join(self.scalar_value(items, True) for _ in range(n)) + "]"
        raise ValueError(kind)

    def string_value(self, t):
        r = self.rng
        if "enum" in t:
            return r.choice(t["enum"]) if not self.bad() else r.choice(["Dev", "test", ""])
        lo, hi = t.get("min", 0), t.get("max", 10)
        if self.bad() and ("min" in t or "max" in t):
            n = r.choice([max(0, lo - 1), hi + 1])
        else:
            n = r.randint(lo, hi)
        if "pattern" in t:
            if self.bad() and n > 0:
                return "A" + self.word(n - 1, n - 1) if n > 1 else "-"
            return self.word(n, n) if n > 0 else ""
        # Code points beyond ASCII count once each.
        return "".join(r.choice("abµ€😀 \"\\") for _ in range(n))

    def duration_value(self, t):
        r = self.rng
        lo = t.get("min", 0)
        hi = t.get("max", 10 ** 6)
        if r.random() < 0.5:
            if self.bad():
                return number(lo - 1) if "min" in t or lo == 0 else number(hi + 1)
            return r.choice([number(lo), number(hi), number(round(r.uniform(lo, hi), 3))])
        # A text within the limits: its seconds as milliseconds, minutes or a sum.
        seconds = r.uniform(max(lo, 0), min(hi, 7200))
        sign = ""
        if lo < 0 and r.random() < 0.3:
            seconds = r.uniform(0, -lo)
            sign = "-"
        ms = int(seconds * 1000)
        if ms < 1:
            ms = 1 if lo <= 0.001 else int(lo * 1000) + 1
        if ms / 1000 > hi:
            ms = int(hi * 1000)
        return quote(sign + r.choice([f"{ms}ms", f"{ms // 60000}m{(ms % 60000) / 1000}s"
                                      if ms >= 60000 else f"{ms / 1000}s"]))

    def label(self, f):
        pattern = f.get("label", "")
        if pattern and self.bad():
            return "Bad_" + self.word()
        return self.word(1, 6)

    def body(self, t, depth, out, indent):
        """Writes the entries of a block of type t into out."""
        r = self.rng
        pad = "  " * indent
        for f in t.get("fields", []):
            ft = self.resolve(f["type"])
            if "label" in f or "repeat" in f:
                lo, hi = f.get("repeat", (0, None))
                if f.get("required"):
                    lo = max(lo, 1)
                hi = hi if hi is not None else 4
                n = r.randint(lo, hi) if r.random() < 0.6 or lo > 0 else 0
                if self.bad():
                    n = r.choice([max(0, lo - 1), hi + 1])
            else:
                n = 1 if r.random() < 0.6 or f.get("required") else 0
                if self.bad():
                    n = 0 if f.get("required") else 2
                    if n == 2 and ft["kind"] == "any":
                        n = 1  # JSON Schema cannot tell two anys from one list
            if depth > 3 and not f.get("required") and ("label" in f or "repeat" in f):
                n = 0
            labels = set()
            key = f["key"] + "x" if self.bad() and self.bad() else f["key"]  # a typing mistake
            for _ in range(n):
                label = None
                if "label" in f:
                    label = self.label(f)
                    while label in labels:  # a label given twice: no JSON Schema form
                        label += "z"
                    labels.add(label)
                self.entry(key, label, ft, depth, out, pad, indent)
        if t.get("other") and r.random() < 0.5:
            ot = self.resolve(t["other"])
            for _ in range(r.randint(1, 3)):
                self.entry("o" + self.word(3, 6), None, ot, depth, out, pad, indent)
        if not t.get("other") and self.bad() and self.bad():
            out.append(f"{pad}unknown = 1")

    def entry(self, key, label, t, depth, out, pad, indent):
        head = quote(key) if " " in key else key
        if t["kind"] == "block" and not self.bad():
            if label is not None:
                head += " " + quote(label)
            out.append(f"{pad}{head} {{")
            self.body(t, depth + 1, out, indent + 1)
            out.append(f"{pad}}}")
        else:
            # A value that is no block: the labelled form has no syntax for it.
            value = self.scalar_value(t) if t["kind"] != "block" else self.wrong_kind("string")
            out.append(f"{pad}{head} = {value}")

    def document(self):
        # Half the documents are meant to be valid; the others hold a few near misses.
        self.miss = self.rng.choice([0, 0, 0.03, 0.2])
        out = []
        self.body(self.root, 0, out, 0)
        return "\n".join(out) + "\n"


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def failing_files(tuk, schema_file, docs):
    """The documents that tuk check --schema finds an error in (a warning is no failure), from
    its report in JSON lines on standard error: one run for them all."""
    checked = run([tuk, "check", "--schema", schema_file, "--format=json"] + docs)
    if checked.returncode not in (0, 1):
        raise RuntimeError("tuk check failed to run:\n" + checked.stderr)
    failing = set()
    for line in checked.stderr.splitlines():
        problem = json.loads(line)
        if problem["severity"] == "error":
            failing.add(problem["file"])
    return failing


def jsons_of(tuk, folder, texts):
    """tuk json of each text. The texts go into one file, each as the body of a block of its
    own, whose JSON is the text's own (a block and a document show their entries alike): one
    run of tuk json for them all."""
    batch = os.path.join(folder, "all.tuk")
    with open(batch, "w", encoding="utf-8") as f:
        for i, text in enumerate(texts):
            f.write(f"d{i} {{\n{text}}}\n")
    as_json = run([tuk, "json", batch])
    if as_json.returncode != 0:
        raise RuntimeError("tuk json failed:\n" + as_json.stderr)
    by_key = json.loads(as_json.stdout)
    return [by_key[f"d{i}"] for i in range(len(texts))]


def main():
    tuk = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1500
    rng = random.Random(20261218)
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, schema in SCHEMAS.items():
            schema_file = os.path.join(folder, name + ".schema.tuk")
            with open(schema_file, "w", encoding="utf-8") as f:
                f.write(schema_text(schema))
            loaded = run([tuk, "schema", "check", schema_file])
            if loaded.returncode != 0:
                print(f"{name}: the schema does not load:\n{loaded.stdout}{loaded.stderr}")
                return 1
            exported = run([tuk, "schema", "export", "--json-schema", schema_file])
            if exported.returncode != 0:
                print(f"{name}: export failed:\n{exported.stderr}")
                return 1
            json_schema = json.loads(exported.stdout)
            Draft202012Validator.check_schema(json_schema)
            validator = Draft202012Validator(json_schema)

            generator = Generator(schema, rng)
            texts = [generator.document() for _ in range(count)]
            docs = []
            for i, text in enumerate(texts):
                docs.append(os.path.join(folder, f"{name}-{i}.tuk"))
                with open(docs[-1], "w", encoding="utf-8") as f:
                    f.write(text)
            failing = failing_files(tuk, schema_file, docs)
            # Each document's JSON as tuk json writes it without a schema, and for some of the
            # valid ones as it writes it with the schema, which shapes repeated and labelled
            # keys the same way whatever their count: the export takes both. (The shape is made
            # for valid documents: it leaves out a labelled key's node that holds no label.)
            forms = [(i, "", value) for i, value in enumerate(jsons_of(tuk, folder, texts))]
            for i in range(0, count, SHAPED_EVERY):
                if docs[i] in failing:
                    continue
                shaped = run([tuk, "json", "--schema", schema_file, docs[i]])
                if shaped.returncode != 0:
                    print(f"{name} #{i}: tuk json --schema failed:\n{shaped.stderr}")
                    return 1
                forms.append((i, " (shaped by the schema)", json.loads(shaped.stdout)))
            for i, form, value in forms:
                doc, text = docs[i], texts[i]
                errors = list(validator.iter_errors(value))
                tuk_valid = doc not in failing
                if tuk_valid == (not errors):
                    continue
                failures += 1
                if failures <= 5:
                    print(f"--- {name} #{i}: tuk check says "
                          f"{'valid' if tuk_valid else 'not valid'}, JSON Schema"
                          f"{form} {'valid' if not errors else 'not valid'}")
                    print(text + "json: " + json.dumps(value, ensure_ascii=False))
                    if not tuk_valid:
                        print(run([tuk, "check", "--schema", schema_file, doc]).stderr.strip())
                    for e in errors[:3]:
                        print(f"JSON Schema: {list(e.absolute_path)}: {e.message[:200]}")
            valid = count - len(failing)
            print(f"{name}: {count} documents, {valid} valid")
            # A generator gone wrong would make nothing but valid (or broken) documents.
            if not 0.2 * count < valid < 0.8 * count:
                print(f"{name}: the documents should mix valid and broken ones")
                return 1
    if failures:
        print(f"{failures} documents with different verdicts")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
