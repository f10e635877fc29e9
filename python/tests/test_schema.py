import pickle
import threading

import pytest
import tuk
from conftest import ROOT, SERVICE, lets_the_gil_go
from tuk import Problem

# A schema and a document with one problem of each sort, and the problems that the library
# finds, at its places (tests/capi/schema_capi_test.c expects the same through the C interface).
SCHEMA = """doc = "A host's services."
field "service" {
  type = "Service"
  label { pattern = "[a-z]+" }
}
type "Service" {
  type = "block"
  field "port" { type = "integer"  required = true  min = 1  max = 65535 }
  field "debug" { type = "boolean"  deprecated = "use log_level" }
}
"""

DOC = """service "web" {
  port = 70000
  prot = 1
  debug = true
}
service "db" {
}
"""

PROBLEMS = [
    Problem("must be from 1 to 65535; found 70000", "service.web.port", 2, 3),
    Problem('unknown key "prot"', "service.web.prot", 3, 3, 'did you mean "port"?'),
    Problem("deprecated: use log_level", "service.web.debug", 4, 3, warning=True),
    Problem('missing required key "port"', "service.db", 6, 9),
]

TEXTS = [
    "line 2, column 3: service.web.port: must be from 1 to 65535; found 70000",
    'line 3, column 3: service.web.prot: unknown key "prot"; did you mean "port"?',
    "line 4, column 3: service.web.debug: deprecated: use log_level",
    'line 6, column 9: service.db: missing required key "port"',
]


@pytest.mark.parametrize("doc", [DOC, DOC.encode(), bytearray(DOC.encode()), tuk.parse(DOC)],
                         ids=["str", "bytes", "bytearray", "node"])
def test_validate_gives_the_librarys_problems_at_their_places(doc):
    problems = tuk.Schema(SCHEMA).validate(doc)
    assert problems == PROBLEMS
    assert [str(p) for p in problems] == TEXTS
    assert all(type(p) is Problem for p in problems)


# The example schema, on the example configuration and on its copy with mistakes: every
# problem, in the order of the text, with its place, path and help.
def test_the_example_schema_finds_the_mistakes_of_the_example():
    schema = tuk.Schema((ROOT / "examples" / "service.schema.tuk").read_bytes())
    assert schema.doc.startswith("A host's web services")
    assert schema.validate(SERVICE) == []
    checkout = "service.checkout"
    assert schema.validate((ROOT / "examples" / "decode.tuk").read_text()) == [
        Problem("must be from 1 to 65535; found 70000", f"{checkout}.port", 3, 3),
        Problem('expected an integer; found a string "three"', f"{checkout}.replicas", 4, 3),
        Problem('"2.5 s" is not a duration: unknown unit " s" (units: ns, us, ms, s, m, h, d)',
                f"{checkout}.timeout", 5, 3),
        Problem('unknown key "prot"', f"{checkout}.prot", 7, 3, 'did you mean "port"?'),
        Problem('missing required key "url"', f"{checkout}.database", 14, 3),
        Problem("expected an integer; found a float 2.5", f"{checkout}.database.retry[1]", 16, 21),
        Problem('expected a float; found a string "unlimited"',
                f"{checkout}.allow.inventory.rate", 20, 23),
    ]


def test_a_block_node_stands_as_a_root_and_other_nodes_are_refused():
    root = tuk.parse(DOC)
    ports = tuk.Schema('field "port" { type = "integer"  max = 65535 }\nother { type = "any" }\n')
    assert ports.validate(root["service"]["web"]) == [
        Problem("must be at most 65535; found 70000", "port", 2, 3)]
    for doc, error in [(root["service"]["web"]["port"], TypeError), (42, TypeError),
                       ("service {", tuk.TukError)]:
        with pytest.raises(error):
            ports.validate(doc)


def test_a_schema_that_does_not_parse_raises_its_syntax_error():
    with pytest.raises(tuk.TukError) as caught:
        tuk.Schema("field {")
    assert type(caught.value) is tuk.TukError
    assert caught.value.line == 1 and "syntax error" in caught.value.message


def test_a_schema_that_breaks_the_rules_raises_every_problem():
    text = 'field "a" { type = "Nope" }\nfield "b" { type = "string"  pattern = "(" }\n'
    with pytest.raises(tuk.SchemaError) as caught:
        tuk.Schema(text)
    error = caught.value
    assert isinstance(error, tuk.TukError) and isinstance(error, ValueError)
    assert [(p.path, p.line, p.column) for p in error.problems] == [
        ("field.a.type", 1, 13), ("field.b.pattern", 2, 30)]
    assert error.problems[0] == Problem('unknown type "Nope"', "field.a.type", 1, 13)
    assert error.problems[1].message.startswith("the pattern is not valid")
    # The message is the library's own text of the first problem, which str(Problem) matches.
    assert error.message == str(error.problems[0])
    assert (error.line, error.column) == (error.problems[0].line, error.problems[0].column)
    assert str(error).splitlines() == [str(p) for p in error.problems]
    again = pickle.loads(pickle.dumps(error))
    assert type(again) is tuk.SchemaError
    assert (again.problems, again.message, again.line) == (error.problems, error.message, 1)


def test_the_schema_of_schemas_checks_schemas():
    of_schemas = tuk.Schema.of_schemas()
    assert of_schemas.doc and of_schemas.doc == tuk.Schema(tuk.SCHEMA_OF_SCHEMAS).doc
    assert of_schemas.validate(tuk.SCHEMA_OF_SCHEMAS) == []
    assert of_schemas.validate(SCHEMA) == []
    problems = of_schemas.validate('field "a" {\n  type = "string"\n  typo = 1\n}\n')
    assert [(p.path, p.line, p.column) for p in problems] == [("field.a.typo", 3, 3)]
    assert tuk.Schema(SCHEMA).doc == "A host's services."
    assert tuk.Schema("").doc == ""


@pytest.mark.parametrize("problem, text", [
    (Problem("m"), "m"),
    (Problem("m", "a.b"), "a.b: m"),
    (Problem("m", "", 2, 5), "line 2, column 5: m"),
    (Problem("m", "a", 2, 5, "try x"), "line 2, column 5: a: m; try x"),
])
def test_a_problem_made_by_a_program_reads_as_the_librarys(problem, text):
    assert str(problem) == text


# Texts that take the library a while: a schema of many fields, a document of many services.
BIG_SCHEMA = SCHEMA + "".join(f'field "f{i}" {{ type = "integer" }}\n' for i in range(20_000))
BIG_DOC = "".join(f'service "{"".join(chr(97 + int(d)) for d in str(i))}" {{\n  port = 80\n}}\n'
                  for i in range(20_000))


@pytest.mark.parametrize("call", [
    lambda schema, doc: tuk.Schema(BIG_SCHEMA),
    lambda schema, doc: schema.validate(BIG_DOC),
    lambda schema, doc: schema.validate(doc),
    lambda schema, doc: schema.loads(doc),
], ids=["load", "validate text", "validate node", "loads"])
def test_schemas_load_and_validate_without_the_gil(call):
    schema, doc = tuk.Schema(SCHEMA), tuk.parse(BIG_DOC)
    assert lets_the_gil_go(lambda: call(schema, doc))


def test_threads_validate_with_one_schema_at_once():
    schema = tuk.Schema(SCHEMA)
    results = [None] * 8

    def work(i):
        for _ in range(20):
            results[i] = schema.validate(DOC)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(len(results))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert results == [PROBLEMS] * len(results)


SHAPED = """field "service" {
  type = "Service"
  label { }
}
field "host" {
  type = "string"
  repeat { }
}
other { type = "any" }
type "Service" {
  type = "block"
  field "port" { type = "integer"  default = 80 }
  field "tags" { type = "list"  items { type = "string" } }
}
"""


# The shape stays when the text's counts change: plain loads follows the counts.
@pytest.mark.parametrize("text, plain, shaped, with_defaults", [
    ('host = "a"\nservice "web" { tags = ["x"] }\n',
     {"host": "a", "service": {"web": {"tags": ["x"]}}},
     {"host": ["a"], "service": {"web": {"tags": ["x"]}}},
     {"host": ["a"], "service": {"web": {"port": 80, "tags": ["x"]}}}),
    ('host = "a"\nhost = "b"\nservice "web" { port = 1 }\nservice "db" { }\n',
     {"host": ["a", "b"], "service": [{"web": {"port": 1}}, {"db": {}}]},
     {"host": ["a", "b"], "service": {"web": {"port": 1}, "db": {}}},
     {"host": ["a", "b"], "service": {"web": {"port": 1}, "db": {"port": 80}}}),
    ("n = 1.5\nbig = 9223372036854775807\nlist = [null, true, \"é\"]\n",
     {"n": 1.5, "big": 9223372036854775807, "list": [None, True, "é"]},
     {"n": 1.5, "big": 9223372036854775807, "list": [None, True, "é"]},
     {"n": 1.5, "big": 9223372036854775807, "list": [None, True, "é"]}),
])
def test_loads_gives_the_shape_the_schema_declares(text, plain, shaped, with_defaults):
    schema = tuk.Schema(SHAPED)
    assert tuk.loads(text) == plain
    assert schema.loads(text) == shaped
    assert schema.loads(tuk.parse(text)) == shaped
    assert schema.loads(text, defaults=True) == with_defaults


def test_loads_reads_deep_documents_without_recursion():
    depth = 100_000
    got = tuk.Schema(SHAPED).loads("a {" * depth + "x = 1" + "}" * depth)
    for _ in range(depth):
        got = got["a"]
    assert got == {"x": 1}
