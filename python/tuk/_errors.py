"""The error that tuk raises for a text it cannot read, and the notes that explain it."""

from typing import NamedTuple, Sequence


class Note(NamedTuple):
    """A remark on an error at a place of its own: what the parser expected, the bracket left
    open, or, with help set, a change that mends a usual slip."""

    message: str
    line: int
    column: int
    help: bool = False


class TukError(ValueError):
    """A text that is no tuk text, or a value that tuk cannot hold.

    str(error) is the message as the library gives it ("Line 1, column 7: syntax error").
    line and column are where reading stopped, from 1; both are 0 when the error names no place.
    """

    def __init__(self, message: str, line: int = 0, column: int = 0,
                 notes: Sequence[Note] = ()) -> None:
        super().__init__(message)
        self.message = message
        self.line = line
        self.column = column
        self.notes = list(notes)

    def __reduce__(self):
        # Pickled whole, for errors that cross processes (multiprocessing, concurrent.futures).
        return type(self), (self.message, self.line, self.column, self.notes)
