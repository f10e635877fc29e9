"""Reads and writes tuk, the configuration language.

    >>> import tuk
    >>> tuk.loads('service "web" {\n  port = 8080\n}\n')
    {'service': {'web': {'port': 8080}}}

loads and load give plain Python values, as the json and tomllib modules do; parse gives a
read-only view of the parsed tree, with the place of every node. A text that is no tuk text
raises TukError, a ValueError with the line, the column and the notes of the error.

A Schema, itself written in tuk, says what a configuration may hold; its validate lists the
Problems of a text or a parsed tree:

    >>> schema = tuk.Schema('field "port" { type = "integer"  max = 65535 }')
    >>> [str(p) for p in schema.validate("port = 70000")]
    ['line 1, column 1: port: must be at most 65535; found 70000']
"""

from typing import IO, Any

from ._errors import Note, TukError
from ._json_text import json_text as _json_text
from ._schema import Problem, SchemaError
from ._tuk import (SCHEMA_OF_SCHEMAS, Node, Schema, __version__, format, from_json, loads, parse,
                   to_json)

Node.__module__ = Note.__module__ = TukError.__module__ = __name__
Schema.__module__ = Problem.__module__ = SchemaError.__module__ = __name__

__all__ = ["SCHEMA_OF_SCHEMAS", "Node", "Note", "Problem", "Schema", "SchemaError", "TukError",
           "dump", "dumps", "format", "from_json", "load", "loads", "parse", "to_json"]


def load(fp: IO[str] | IO[bytes]) -> dict[str, Any]:
    """loads of what fp.read() gives: a file opened as text or as binary."""
    return loads(fp.read())


def dumps(obj: dict[str, Any]) -> str:
    """A tuk text for a dict, formatted: what loads reads back as obj.

    The values are those that loads gives (dicts, lists, str, int, float, bool, None; tuples
    are lists). A list of dicts is written as a block given once per dict. Raises TukError for
    what tuk cannot hold, such as an int beyond the 64-bit range, naming the value's path, and
    TypeError, as json.dumps does, for what is no such value. Values nest as deep as loads
    reads them.
    """
    try:
        return from_json(_json_text(obj))
    except TukError as error:
        if not error.line:
            raise
        # The place is in the JSON made here, which the caller never sees; the path stays.
        raise TukError(error.message.split(": ", 1)[1]) from None


def dump(obj: dict[str, Any], fp: IO[str]) -> None:
    """Writes dumps(obj) to fp, a file opened as text."""
    fp.write(dumps(obj))
