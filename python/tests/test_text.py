import io
import json
import math

import pytest
import tuk
from conftest import SERVICE, fixture_texts


def test_format_lays_out_and_keeps_comments():
    assert tuk.format("a=1 # one\nb {c=[1,2]}\n") == "a = 1 # one\nb { c = [1, 2] }\n"
    assert tuk.format(tuk.format(SERVICE)) == tuk.format(SERVICE)


def test_to_json_writes_what_tuk_json_writes():
    assert tuk.to_json('s "a" { p = 1 }\ns "b" { p = 2.0 }\nx = "é\\n"') == \
        '{"s":[{"a":{"p":1}},{"b":{"p":2.0}}],"x":"é\\u000a"}'


@pytest.mark.parametrize("value", [
    {},
    {"a": 1, "b": -2.5, "c": "x \"q\" é\n", "d": True, "e": None, "f": [1, "two", 3.5, False, None]},
    {"z": {"y": {"x": [], "w": {}}}, "a": 9223372036854775807, "b": -0.0},
    {"service": [{"web": {"port": 80}}, {"api": {"port": 81}}], "ключ": "значение"},
    {"a": [[1], [2, 3]]},
])
def test_dumps_reads_back_as_given(value):
    text = tuk.dumps(value)
    assert tuk.loads(text) == value
    assert tuk.format(text) == text
    out = io.StringIO()
    tuk.dump(value, out)
    assert out.getvalue() == text


def test_dumps_keeps_float_bits_and_tuples():
    got = tuk.loads(tuk.dumps({"a": -0.0, "b": 0.1, "c": (1, 2)}))
    assert math.copysign(1, got["a"]) == -1 and got["b"] == 0.1 and got["c"] == [1, 2]


@pytest.mark.parametrize("text", fixture_texts())
def test_dumps_of_loads_reads_back_the_same(text):
    try:
        value = tuk.loads(text)
    except tuk.TukError:
        return
    try:
        again = tuk.dumps(value)
    except tuk.TukError as error:
        # What tuk cannot write (a list of one object...) is refused, never written wrong.
        assert error.line == 0 and error.message.startswith("$")
        return
    assert tuk.loads(again) == value


@pytest.mark.parametrize("value, error, message", [
    ({"a": 2**63}, tuk.TukError, "$.a: the integer 9223372036854775808 is beyond tuk's integers"),
    ({"a": [[1, [2]], [3]]}, tuk.TukError, "$.a[0][1]: a list holds scalars, not arrays"),
    ({"a": [[1]]}, tuk.TukError, "$.a: an array of one array would come back as the inner array"),
    ([1], tuk.TukError, "$: the top level must be an object; found an array"),
    ({"a": "x\0y"}, tuk.TukError, "$.a: a tuk string cannot hold a code point 0"),
    ({"a": math.nan}, ValueError,
     "Out of range float values (nan, inf) cannot be written as tuk: nan"),
    ({"a": [1.5, -math.inf]}, ValueError,
     "Out of range float values (nan, inf) cannot be written as tuk: -inf"),
    ({math.inf: 1}, ValueError,
     "Out of range float values (nan, inf) cannot be written as tuk: inf"),
    ({"a": b"x"}, TypeError, "Object of type bytes cannot be written as tuk"),
    ({"a": [object()]}, TypeError, "Object of type object cannot be written as tuk"),
    ({"a": {(1, 2): 1}}, TypeError, "keys must be str, int, float, bool or None, not tuple"),
])
def test_dumps_refuses_what_tuk_cannot_hold(value, error, message):
    with pytest.raises(error) as caught:
        tuk.dumps(value)
    assert str(caught.value).startswith(message)
    if error is tuk.TukError:
        assert (caught.value.line, caught.value.column) == (0, 0)


def test_from_json_places_its_errors_in_the_json():
    assert tuk.from_json('{"a": [1, 2]}') == "a = [1, 2]\n"
    with pytest.raises(tuk.TukError) as caught:
        tuk.from_json('{"a":\n 1e999}')
    assert (caught.value.line, caught.value.column) == (2, 2)
    assert json.loads(tuk.to_json(tuk.from_json('{"a": {"b": [true]}}'))) == {"a": {"b": [True]}}


def _same(a, b):
    """a == b, compared with a stack of its own: == itself stops near 1,000 levels."""
    pending = [(a, b)]
    while pending:
        x, y = pending.pop()
        if type(x) is not type(y):
            return False
        if isinstance(x, dict):
            if x.keys() != y.keys():
                return False
            pending.extend((x[k], y[k]) for k in x)
        elif isinstance(x, list):
            if len(x) != len(y):
                return False
            pending.extend(zip(x, y))
        elif x != y:
            return False
    return True


def _dicts(depth):
    value = {"leaf": 1}
    for _ in range(depth):
        value = {"a": value}
    return value


def _lists_of_dicts(depth):
    # A list holds scalars or dicts, and a list of one dict reads back as the dict: two dicts.
    value = {"leaf": [1, "x"]}
    for _ in range(depth // 2):
        value = {"a": [value, {"b": 2}]}
    return value


@pytest.mark.parametrize("make", [_dicts, _lists_of_dicts])
def test_dumps_writes_values_as_deep_as_loads_reads(make):
    value = make(100_000)
    assert _same(tuk.loads(tuk.dumps(value)), value)


def test_dumps_refuses_a_value_that_holds_itself_only():
    shared = {"p": 1}
    assert tuk.loads(tuk.dumps({"a": shared, "b": [shared, shared]})) == \
        {"a": {"p": 1}, "b": [{"p": 1}, {"p": 1}]}
    loop = {"a": [{"p": 1}]}
    loop["a"].append(loop)
    with pytest.raises(ValueError, match="Circular reference detected"):
        tuk.dumps(loop)
