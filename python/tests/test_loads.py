import io
import json
import math
import random

import pytest
import tuk
from conftest import fixture_texts


@pytest.mark.parametrize("text, value", [
    ("", {}),
    ("a = 1\nb = -2.5\nc = \"x\"\nd = true\ne = null\n",
     {"a": 1, "b": -2.5, "c": "x", "d": True, "e": None}),
    ("z = 1\na = 2\nm = 3", {"z": 1, "a": 2, "m": 3}),
    ("a = 9223372036854775807\nb = -9223372036854775807",
     {"a": 9223372036854775807, "b": -9223372036854775807}),
    ("a = 0755\nb = 1.5e3\nc = 1e-3", {"a": 493, "b": 1500.0, "c": 0.001}),
    ("a = [1, \"two\", 3.0, false, null]\nb = []", {"a": [1, "two", 3.0, False, None], "b": []}),
    ("a {}\nb = {}", {"a": {}, "b": {}}),
    ('service "web" {\n  port = 80\n}\nservice "api" { port = 81 }\n',
     {"service": [{"web": {"port": 80}}, {"api": {"port": 81}}]}),
    ("a = 1\nb = 2\na = 3", {"a": [1, 3], "b": 2}),
    ('"ключ" = 1\nключ2 = "значение"\n"a b" = 2', {"ключ": 1, "ключ2": "значение", "a b": 2}),
    ("a = <<EOF\nline\n  more\nEOF\n", {"a": "line\n  more\n"}),
    ('a = "\\"q\\" \\\\ é \U0001F600"', {"a": '"q" \\ é \U0001F600'}),
])
def test_values(text, value):
    got = tuk.loads(text)
    assert got == value
    assert list(got) == list(value)  # keys in the text's order


def test_floats_keep_their_sign_and_bits():
    got = tuk.loads("a = -0.0\nb = 0.30000000000000004\nc = 1.25e308\nd = -5e-324")
    assert math.copysign(1, got["a"]) == -1
    assert got["b"] == 0.30000000000000004 and got["c"] == 1.25e308
    assert got["d"] == -5e-324


@pytest.mark.parametrize("text", fixture_texts())
def test_same_as_tuk_json(text):
    try:
        expected = json.loads(tuk.to_json(text))
    except tuk.TukError:
        with pytest.raises(tuk.TukError):
            tuk.loads(text)
        return
    assert tuk.loads(text) == expected
    try:
        as_str = text.decode()
    except UnicodeDecodeError:
        return
    assert tuk.loads(as_str) == expected


@pytest.mark.parametrize("text", [
    b'a = "\xff"\nb = "\xe2\x82x"\n"\xc3" = 1\n',  # bytes that are not UTF-8
    "a = 1\0b = 2\n",                             # a code point 0 between entries
])
def test_texts_the_lexer_reads_as_it_can(text):
    assert tuk.loads(text) == json.loads(tuk.to_json(text))


def test_bad_bytes_read_one_replacement_each():
    assert tuk.loads(b'a = "x\xe2\x82y"') == {"a": "x\ufffd\ufffdy"}


@pytest.mark.parametrize("make", [bytes, bytearray, lambda b: memoryview(bytearray(b))])
def test_bytes_like_texts(make):
    assert tuk.loads(make("a = \"é\"".encode())) == {"a": "é"}


@pytest.mark.parametrize("text, error", [
    (1, TypeError), (None, TypeError), ("a = \"\ud800\"", UnicodeEncodeError),
])
def test_what_is_no_text(text, error):
    with pytest.raises(error):
        tuk.loads(text)


def test_load_from_text_and_binary_files():
    assert tuk.load(io.StringIO("a = 1")) == {"a": 1}
    assert tuk.load(io.BytesIO(b"a = 1")) == {"a": 1}


def test_deep_documents_convert_without_recursion():
    depth = 100_000
    got = tuk.loads("a {" * depth + "x = 1" + "}" * depth)
    for _ in range(depth):
        got = got["a"]
    assert got == {"x": 1}

    node = tuk.parse("a = 1\n" + "b {" * depth + "c = [1, 2]" + "}" * depth).find("b")
    value = node.value
    for _ in range(depth - 1):
        value = value["b"]
    assert value == {"c": [1, 2]}


def random_text(rng, depth=0):
    """Bodies, lists, keys given several times at every level, and scalars of every kind."""
    def scalar():
        return rng.choice([str(rng.randint(-2**63 + 1, 2**63 - 1)), repr(rng.uniform(-1e6, 1e6)),
                           "true", "false", "null", "-0.0", "1.5e3", '"s\\n\\"t\\""',
                           '"é\U0001F600"', '""'])

    entries = []
    for _ in range(rng.randint(0, 5)):
        key = rng.choice(["a", "b", "ключ", '"q k"', "x_1"])
        kind = rng.random()
        if kind < 0.3 and depth < 4:
            entries.append(f"{key} {{\n{random_text(rng, depth + 1)}}}\n")
        elif kind < 0.45:
            entries.append(f"{key} = [{', '.join(scalar() for _ in range(rng.randint(0, 3)))}]\n")
        elif kind < 0.5:
            entries.append(f"{key} = <<E\nline\nE\n")
        else:
            entries.append(f"{key} = {scalar()}\n")
    return "".join(entries)


def test_random_texts_convert_as_tuk_json_shows_them():
    rng = random.Random(24)
    for _ in range(300):
        text = random_text(rng)
        assert tuk.loads(text) == json.loads(tuk.to_json(text)), text
        assert tuk.parse(text).value == tuk.loads(text)
