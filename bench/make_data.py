#!/usr/bin/env python3
"""Writes one configuration of a fleet of services in four formats, for the parse benchmark.

    make_data.py --size 2MB --out DIR [--seed N] [--check PATH_TO_TUK]

writes DIR/fleet.tuk, fleet.json, fleet.toml and fleet.yaml, holding the same data, and
DIR/fleet.leaves, the number of scalar leaves (numbers, strings and booleans, each list element
counted) that every format's tree holds. The tuk file is grown service by service until it
reaches the size asked for (MB = 10^6 bytes); the others are whatever the same data takes.

The JSON is the tree as `tuk json` shows the tuk file: a key given several times in one body
(a chain) becomes an array of its values, and a labelled block `service "a" { ... }` becomes
`"service": {"a": {...}}`. TOML and YAML hold that same tree. With --check, the tuk file is run
through `tuk check` and `tuk json`, and the JSON and TOML files are read back and compared.
"""

import argparse
import json
import random
import re
import subprocess
import sys
import tomllib
from dataclasses import dataclass, field
from pathlib import Path

# ---------------------------------------------------------------------------------------------
# The data model: what a tuk text holds, with the comments that go with it.


@dataclass
class Float:
    """A float with the way tuk writes it, when that is not the plain decimal form."""

    value: float
    text: str | None = None


@dataclass
class Heredoc:
    """A multi-line text: a heredoc in tuk, a block text where the format has one."""

    value: str


@dataclass
class Assign:
    key: str
    value: object  # int, Float, str, bool, Heredoc or a list of scalars
    quote_key: bool = False


@dataclass
class Block:
    """A section: keys (the first a name, the rest labels) and a body."""

    keys: list[str]
    body: list = field(default_factory=list)
    comment: str | None = None


# ---------------------------------------------------------------------------------------------
# The fleet.

TEAMS = ["payments", "search", "identity", "storage", "edge", "billing", "catalog", "growth"]
WORDS = ["checkout", "inventory", "billing", "search", "auth", "gateway", "orders", "ledger",
         "mailer", "thumbnails", "recommender", "profile", "session", "audit", "export"]
REGIONS = ["eu-west-1", "eu-central-1", "us-east-1", "us-west-2", "ap-south-1", "sa-east-1"]
CIPHERS = ["TLS_AES_128_GCM_SHA256", "TLS_AES_256_GCM_SHA384", "TLS_CHACHA20_POLY1305_SHA256"]
LEVELS = ["debug", "info", "warn", "error"]
METHODS = ["GET", "POST", "PUT", "DELETE", "PATCH"]
NOTES = [
    'Handles "{name}" traffic for the shop.\nPaged out of hours.',
    "Reads from C:\\data\\{name} on the Windows workers.",
    "Owned by the {team} team; see the runbook before restarting.",
    'Drains within 30s; the "{name}" queue is kept.',
    "Caché warm-up runs for {name} après deploy.",
]


def rate(rnd: random.Random) -> Float:
    """Requests per second, written with an exponent."""
    mantissa = rnd.choice([1.5, 2.5, 10.0])
    return Float(mantissa * 100, f"{mantissa}e2")


def service(rnd: random.Random, index: int) -> Block:
    name = f"{rnd.choice(WORDS)}-{index}"
    team = rnd.choice(TEAMS)
    body: list = [
        Assign("owner", f"team-{team}"),
        Assign("version", f"{rnd.randint(1, 9)}.{rnd.randint(0, 40)}.{rnd.randint(0, 20)}"),
        Assign("replicas", rnd.randint(1, 12)),
        Assign("port", rnd.randint(1024, 65535)),
        Assign("weight", Float(round(rnd.random(), 2))),
        Assign("enabled", rnd.random() < 0.9),
        Assign("canary", rnd.random() < 0.2),
        Assign("regions", rnd.sample(REGIONS, rnd.randint(1, 3))),
        Assign("ports", [rnd.randint(1024, 65535) for _ in range(rnd.randint(0, 3))]),
        Assign("description", rnd.choice(NOTES).format(name=name, team=team)),
    ]
    if rnd.random() < 0.3:
        body.append(Assign("drain_offset", -rnd.randint(1, 300)))
    body.append(Block(["tls"], [
        Assign("cert", f"/etc/{name}/tls.crt"),
        Assign("key", f"/etc/{name}/tls.key"),
        Assign("min_version", rnd.choice(["1.2", "1.3"])),
        Assign("ciphers", rnd.sample(CIPHERS, rnd.randint(1, 3))),
        Assign("verify_peer", rnd.random() < 0.5),
    ]))
    db = rnd.randint(1, 40)
    body.append(Block(["database"], [
        Assign("url", f"postgres://db-{db}.internal:5432/{name.replace('-', '_')}"),
        Assign("pool_size", rnd.choice([5, 10, 20, 50])),
        Assign("timeout", Float(rnd.choice([0.5, 1.5, 2.5, 5.0]))),
        Assign("retry", [1, 2, 4, 8][: rnd.randint(1, 4)]),
        Block(["replica", f"db-{db}b"], [
            Assign("lag_alert", Float(round(rnd.uniform(0.1, 9.9), 1))),
            Assign("read_only", True),
        ]),
    ], comment="Writes go to the primary; reads may use the replica."))
    rps = rnd.choice([250, 500, 1500, 2000])
    body.append(Block(["limits"], [
        Assign("cpu", Float(rnd.choice([0.25, 0.5, 1.0, 2.0, 4.0]))),
        Assign("memory_mb", rnd.choice([256, 512, 1024, 2048, 4096])),
        Assign("rps", Float(float(rps), f"{rps / 1000}e3")),
        Assign("burst", Float(rnd.choice([1.5, 2.0, 3.0]))),
    ]))
    body.append(Block(["env"], [
        Assign("LOG_LEVEL", rnd.choice(LEVELS)),
        Assign("DATA_DIR", f"D:\\srv\\{name}\\data"),
        Assign("GREETING", 'say "hello"'),
        Assign("Cache-Control", "no-store", quote_key=True),
    ]))
    for _ in range(rnd.randint(2, 3)):
        peer = rnd.choice(WORDS)
        body.append(Block(["allow", peer], [
            Assign("rate", rate(rnd)),
            Assign("methods", rnd.sample(METHODS, rnd.randint(1, 3))),
        ], comment="Callers are matched in order; the first match wins."))
    check = [
        Assign("path", "/healthz"),
        Assign("interval", rnd.choice([5, 10, 30])),
        Assign("grace", rnd.choice([Float(1e-3, "1e-3"), Float(2.5e-2, "2.5e-2"), Float(0.5)])),
    ]
    if rnd.random() < 0.25:
        check.append(Assign("script", Heredoc(
            "set -eu\n"
            f'curl -fsS "http://localhost:{rnd.randint(1024, 9999)}/healthz"\n'
            f"test -s /var/run/{name}.pid\n")))
    body.append(Block(["healthcheck"], check))
    return Block(["service", name], body, comment=f"{name}: run by the {team} team")


def fleet(rnd: random.Random, size: int) -> tuple[list, str]:
    """The fleet's entries and their tuk text, grown until the text reaches size bytes."""
    entries: list = [
        Block(["fleet"], [
            Assign("name", "production"),
            Assign("generation", 42),
            Assign("dry_run", False),
            Assign("clock_skew", Float(-0.75)),
            Assign("owners", ["sre@example.com", "ops@example.com"]),
        ], comment="Fleet-wide settings; every service below may override them."),
        Block(["defaults"], [
            Assign("timeout", Float(2.5)),
            Assign("retries", 3),
            Assign("log_level", "info"),
        ]),
    ]
    parts = [render_tuk(entries)]
    total = len(parts[0].encode())
    index = 1
    while total < size:
        block = service(rnd, index)
        entries.append(block)
        text = render_tuk([block])
        parts.append(text)
        total += len(text.encode())
        index += 1
    return entries, "".join(parts)


# ---------------------------------------------------------------------------------------------
# tuk


def tuk_string(s: str) -> str:
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def tuk_scalar(v) -> str:
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, Float):
        return v.text or repr(v.value)
    if isinstance(v, str):
        return tuk_string(v)
    raise TypeError(v)


def render_tuk(entries: list, indent: int = 0) -> str:
    pad = " " * indent
    width = max((len(e.key) + 2 * e.quote_key for e in entries if isinstance(e, Assign)),
                default=0)
    out = []
    for i, e in enumerate(entries):
        if isinstance(e, Block):
            if e.comment:
                mark = "#" if indent == 0 else ("//" if i % 2 else "/*")
                out.append(f"{pad}{mark} {e.comment}{' */' if mark == '/*' else ''}\n")
            head = " ".join([e.keys[0]] + [tuk_string(k) for k in e.keys[1:]])
            out.append(f"{pad}{head} {{\n{render_tuk(e.body, indent + 2)}{pad}}}\n")
            if indent == 0:
                out.append("\n")
            continue
        key = tuk_string(e.key) if e.quote_key else e.key
        lead = f"{pad}{key:<{width}} = "
        if isinstance(e.value, Heredoc):
            out.append(f"{lead}<<SH\n{e.value.value}SH\n")
        elif isinstance(e.value, list):
            out.append(f"{lead}[{', '.join(tuk_scalar(x) for x in e.value)}]\n")
        else:
            out.append(f"{lead}{tuk_scalar(e.value)}\n")
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# The tree, as `tuk json` shows it. Comments ride along by the identity of the table they open.


def tree(entries: list, comments: dict) -> dict:
    grouped: dict = {}
    for e in entries:
        if isinstance(e, Assign):
            v = e.value
            if isinstance(v, list):
                v = [x.value if isinstance(x, Float) else x for x in v]
            elif isinstance(v, (Float, Heredoc)):
                v = v.value
            grouped.setdefault(e.key, []).append(v)
            continue
        v = tree(e.body, comments)
        for k in reversed(e.keys[1:]):
            v = {k: v}
        if e.comment:
            comments[id(v)] = e.comment
        grouped.setdefault(e.keys[0], []).append(v)
    return {k: vs[0] if len(vs) == 1 else vs for k, vs in grouped.items()}


def count_leaves(v) -> int:
    if isinstance(v, dict):
        return sum(count_leaves(x) for x in v.values())
    if isinstance(v, list):
        return sum(count_leaves(x) for x in v)
    return 1


def is_table(v) -> bool:
    return isinstance(v, dict)


def is_table_array(v) -> bool:
    return isinstance(v, list) and bool(v) and all(isinstance(x, dict) for x in v)


# ---------------------------------------------------------------------------------------------
# TOML

BARE_KEY = re.compile(r"[A-Za-z0-9_-]+")


def toml_key(k: str) -> str:
    return k if BARE_KEY.fullmatch(k) else json.dumps(k, ensure_ascii=False)


def toml_scalar(v) -> str:
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return repr(v)
    if "\n" in v:
        body = v.replace("\\", "\\\\").replace('"', '\\"')
        return f'"""\n{body}"""'
    return json.dumps(v, ensure_ascii=False)


def render_toml(table: dict, comments: dict, path: list[str], out: list[str]) -> None:
    # A table's own keys come before the headers of the tables inside it.
    for k, v in table.items():
        if is_table(v) or is_table_array(v):
            continue
        if isinstance(v, list):
            out.append(f"{toml_key(k)} = [{', '.join(toml_scalar(x) for x in v)}]\n")
        else:
            out.append(f"{toml_key(k)} = {toml_scalar(v)}\n")
    for k, v in table.items():
        sub = path + [toml_key(k)]
        for item, array in ([(v, False)] if is_table(v) else
                            [(x, True) for x in v] if is_table_array(v) else []):
            out.append("\n")
            if id(item) in comments:
                out.append(f"# {comments[id(item)]}\n")
            name = ".".join(sub)
            out.append(f"[[{name}]]\n" if array else f"[{name}]\n")
            render_toml(item, comments, sub, out)


# ---------------------------------------------------------------------------------------------
# YAML

PLAIN = re.compile(r"[A-Za-z_/][A-Za-z0-9_./-]*")
RESERVED = {"true", "false", "null", "yes", "no", "on", "off", "y", "n"}


def yaml_text(s: str) -> str:
    if PLAIN.fullmatch(s) and s.lower() not in RESERVED:
        return s
    return json.dumps(s, ensure_ascii=False)


def yaml_scalar(v) -> str:
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return repr(v)
    return yaml_text(v)


def render_yaml(table: dict, comments: dict, indent: int, out: list[str]) -> None:
    pad = " " * indent
    for k, v in table.items():
        key = yaml_text(k)
        if is_table(v):
            if id(v) in comments:
                out.append(f"{pad}# {comments[id(v)]}\n")
            if not v:
                out.append(f"{pad}{key}: {{}}\n")
                continue
            out.append(f"{pad}{key}:\n")
            render_yaml(v, comments, indent + 2, out)
        elif is_table_array(v):
            out.append(f"{pad}{key}:\n")
            for item in v:
                lines: list[str] = []
                if id(item) in comments:
                    lines.append(f"{pad}  # {comments[id(item)]}\n")
                first = len(lines)
                render_yaml(item, comments, indent + 4, lines)
                lines[first] = f"{pad}  - " + lines[first][indent + 4:]
                out.extend(lines)
        elif isinstance(v, list):
            out.append(f"{pad}{key}: [{', '.join(yaml_scalar(x) for x in v)}]\n")
        elif isinstance(v, str) and "\n" in v:
            body = "".join(f"{pad}  {line}\n" for line in v.splitlines())
            chomp = "" if v.endswith("\n") else "-"
            out.append(f"{pad}{key}: |{chomp}\n{body}")
        else:
            out.append(f"{pad}{key}: {yaml_scalar(v)}\n")


# ---------------------------------------------------------------------------------------------


def parse_size(text: str) -> int:
    m = re.fullmatch(r"(\d+(?:\.\d+)?)\s*(KB|MB|B)?", text.strip(), re.IGNORECASE)
    if not m:
        raise argparse.ArgumentTypeError(f"not a size: {text!r} (e.g. 2MB, 500KB)")
    scale = {"b": 1, "kb": 10**3, "mb": 10**6}[(m.group(2) or "B").lower()]
    return int(float(m.group(1)) * scale)


def check(tuk: str, out: Path, expected: dict) -> None:
    """Runs the tuk file through the tool and reads the JSON and TOML files back."""
    subprocess.run([tuk, "check", str(out / "fleet.tuk")], check=True)
    shown = json.loads(subprocess.run([tuk, "json", str(out / "fleet.tuk")], check=True,
                                      capture_output=True).stdout)
    with open(out / "fleet.json", encoding="utf-8") as f:
        written = json.load(f)
    with open(out / "fleet.toml", "rb") as f:
        toml = tomllib.load(f)
    for name, got in (("tuk json fleet.tuk", shown), ("fleet.json", written),
                      ("fleet.toml", toml)):
        if got != expected:
            sys.exit(f"make_data: {name} differs from the generated tree")


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--size", type=parse_size, default="2MB", help="size of the tuk file")
    ap.add_argument("--out", type=Path, required=True, help="folder to write into")
    ap.add_argument("--seed", type=int, default=1, help="seed of the random choices")
    ap.add_argument("--check", metavar="TUK", help="the tuk tool, to check the files with")
    args = ap.parse_args()

    entries, tuk_text = fleet(random.Random(args.seed), args.size)
    comments: dict = {}
    data = tree(entries, comments)
    toml: list[str] = ["# A fleet of services.\n"]
    render_toml(data, comments, [], toml)
    yaml: list[str] = ["# A fleet of services.\n"]
    render_yaml(data, comments, 0, yaml)
    leaves = count_leaves(data)

    args.out.mkdir(parents=True, exist_ok=True)
    texts = {
        "fleet.tuk": "// A fleet of services.\n" + tuk_text,
        "fleet.json": json.dumps(data, indent=2, ensure_ascii=False) + "\n",
        "fleet.toml": "".join(toml),
        "fleet.yaml": "".join(yaml),
        "fleet.leaves": f"{leaves}\n",
    }
    for name, text in texts.items():
        (args.out / name).write_text(text, encoding="utf-8")
    if args.check:
        check(args.check, args.out, data)
    sizes = ", ".join(f"{n} {len(t.encode()) / 1e6:.2f} MB" for n, t in texts.items()
                      if n != "fleet.leaves")
    print(f"make_data: {args.out}: {sizes}; {leaves} leaves")


if __name__ == "__main__":
    main()
