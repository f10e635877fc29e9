"""The JSON text of a Python value, written with a stack of its own rather than by recursion, so
that a value nested as deep as loads reads is written too (json.dumps stops near 1,000 levels).

It writes and refuses what json.dumps(obj, ensure_ascii=False, allow_nan=False) does: dicts,
lists and tuples, str, int, float, bool and None, and keys of str, int, float, bool or None. Its
errors reach the callers of tuk.dumps, so they speak of tuk rather than of the JSON in between.
"""

import math
from json.encoder import encode_basestring
from typing import Any

_END = object()  # what next() gives past the last item


def _float(value: float) -> str:
    if not math.isfinite(value):
        raise ValueError(
            f"Out of range float values (nan, inf) cannot be written as tuk: {value!r}")
    return float.__repr__(value)


# The writers of the scalar types themselves, which most values are; their subclasses and bool
# go through the tests of _scalar.
_WRITE_SCALAR = {str: encode_basestring, int: int.__repr__, float: _float}


def _scalar(value: Any) -> str:
    write = _WRITE_SCALAR.get(type(value))
    if write is not None:
        return write(value)
    if value is None:
        return "null"
    if value is True:
        return "true"
    if value is False:
        return "false"
    if isinstance(value, str):
        return encode_basestring(value)
    if isinstance(value, int):
        return int.__repr__(value)
    if isinstance(value, float):
        return _float(value)
    raise TypeError(f"Object of type {value.__class__.__name__} cannot be written as tuk")


def _key(key: Any) -> str:
    if isinstance(key, str):
        return encode_basestring(key)
    if isinstance(key, float):
        return encode_basestring(_float(key))
    if key is True or key is False or key is None:
        return '"' + _scalar(key) + '"'
    if isinstance(key, int):
        return '"' + int.__repr__(key) + '"'
    raise TypeError(f"keys must be str, int, float, bool or None, not {key.__class__.__name__}")


class _Open:
    """A list or dict being written: what is left of it, and what closes it."""

    __slots__ = ("items", "is_dict", "closer", "ident", "empty")

    def __init__(self, value: Any) -> None:
        self.is_dict = isinstance(value, dict)
        self.items = iter(value.items() if self.is_dict else value)
        self.closer = "}" if self.is_dict else "]"
        self.ident = id(value)
        self.empty = True


def json_text(obj: Any) -> str:
    """The compact JSON text of obj; ValueError for a value that holds itself or a float that
    is not finite, TypeError for what is no such value."""
    out: list[str] = []
    path: list[_Open] = []  # the lists and dicts open around the value at hand, innermost last
    open_ids: set[int] = set()
    value = obj
    while True:
        if isinstance(value, (list, tuple, dict)):
            if id(value) in open_ids:
                raise ValueError("Circular reference detected")
            opened = _Open(value)
            open_ids.add(opened.ident)
            path.append(opened)
            out.append("{" if opened.is_dict else "[")
        else:
            out.append(_scalar(value))
        # The next value to write, past the ends of the lists and dicts that it closes.
        while path:
            top = path[-1]
            item = next(top.items, _END)
            if item is _END:
                out.append(top.closer)
                open_ids.discard(top.ident)
                path.pop()
                continue
            if not top.empty:
                out.append(",")
            top.empty = False
            if top.is_dict:
                key, value = item
                out.append(_key(key) + ":")
            else:
                value = item
            break
        else:
            return "".join(out)

