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

    message is the message as the library gives it ("Line 1, column 7: syntax error"); line and
    column are where reading stopped, as that message counts them. lineno and colno are the place
    to fix, from 1 (the token that did not fit, or the slip that a help note names), as
    json.JSONDecodeError names its place; all four are 0 when the error names no place.
    str(error) is the message, then each note on a line of its own ("help: ..." for a help
    note), so that a traceback shows how to mend the text.
    """

    def __init__(self, message: str, line: int = 0, column: int = 0,
                 notes: Sequence[Note] = (), lineno: int | None = None,
                 colno: int | None = None) -> None:
        super().__init__(message)
        self.message = message
        self.line = line
        self.column = column
        self.notes = list(notes)
        self.lineno = line if lineno is None else lineno
        self.colno = column if colno is None else colno

    def __str__(self) -> str:
        lines = [self.message]
        for note in self.notes:
            place = f" (line {note.line}, column {note.column})" if note.line > 0 else ""
            lines.append(f"{'help' if note.help else 'note'}: {note.message}{place}")
        return "\n".join(lines)

    def __reduce__(self):
        # Pickled whole, for errors that cross processes (multiprocessing, concurrent.futures).
        return type(self), (self.message, self.line, self.column, self.notes, self.lineno,
                            self.colno)
