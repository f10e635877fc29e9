"""What a schema finds wrong with a configuration, and the error of a schema that breaks the
rules of schemas."""

from typing import NamedTuple, Sequence

from ._errors import TukError


class Problem(NamedTuple):
    """One thing wrong with a document by the rules of a schema.

    message says what was expected and what was found ("must be at most 65535; found 70000");
    path is the keys from the root down to the node, joined by "." ("service.web.port"; empty
    for the top level); line and column are its place, from 1 (0 when it has none); help is a
    change that mends it, or empty ('did you mean "port"?'); warning is set for what is worth
    saying but no failure, such as a deprecated key. str(problem) is the whole text:
    "line 3, column 3: service.web.port: must be at most 65535; found 70000".
    """

    message: str
    path: str = ""
    line: int = 0
    column: int = 0
    help: str = ""
    warning: bool = False

    def __str__(self) -> str:
        parts = []
        if self.line > 0:
            parts.append(f"line {self.line}, column {self.column}")
        if self.path:
            parts.append(self.path)
        parts.append(self.message)
        text = ": ".join(parts)
        return f"{text}; {self.help}" if self.help else text


class SchemaError(TukError):
    """A schema text that parses but breaks the rules of schemas: a type named twice or never
    defined, types that only name each other in a circle, a pattern that is no regular
    expression, min above max...

    problems holds every one of them, in the order of the text; message, line and column are
    the first one's. str(error) is each problem's text on a line of its own.
    """

    def __init__(self, problems: Sequence[Problem], message: str | None = None) -> None:
        self.problems = list(problems)
        first = self.problems[0] if self.problems else Problem(
            "the schema breaks the rules of schemas")
        super().__init__(str(first) if message is None else message, first.line, first.column)

    def __str__(self) -> str:
        return "\n".join(str(p) for p in self.problems) or self.message

    def __reduce__(self):
        # Pickled whole, as TukError is.
        return type(self), (self.problems, self.message)
