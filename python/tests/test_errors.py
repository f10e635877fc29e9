import pickle

import pytest
import tuk
from tuk import Note

ERRORS = [
    ("a = 1, b = 2", "Line 1, column 7: syntax error", 1, 7, [
        Note('expected a key, a string or the end of the text; found ","', 1, 6),
        Note('entries are not separated by commas: remove this ","', 1, 6, True)]),
    ('a = "x', "Line 1, column 6: syntax error", 1, 6, [
        Note("End of text before string closed", 1, 6),
        Note("this string is never closed", 1, 5)]),
    ("a {\n  b = 1\n", "Line 3, column 0: syntax error", 3, 0, [
        Note('this "{" is never closed', 1, 3),
        Note('expected a key, a string or "}"; found the end of the text', 3, 0)]),
    ("x = 9223372036854775808", "Line 1, column 23: syntax error", 1, 23, [
        Note('Expected number: "9223372036854775808" is out of range', 1, 23)]),
    ("a = 1e400", 'Line 1, column 9: Expected float: "1e400" is out of range', 1, 9, []),
]


@pytest.mark.parametrize("text, message, line, column, notes", ERRORS)
@pytest.mark.parametrize("call", [tuk.loads, tuk.parse, tuk.to_json, tuk.format])
def test_errors_carry_the_library_message_place_and_notes(call, text, message, line, column, notes):
    with pytest.raises(tuk.TukError) as caught:
        call(text)
    error = caught.value
    assert isinstance(error, ValueError)
    assert (error.message, error.line, error.column) == (message, line, column)
    assert error.notes == notes
    assert str(error).splitlines() == [message] + [
        f"{'help' if n.help else 'note'}: {n.message}" + (f" (line {n.line}, column {n.column})" if n.line else "")
        for n in notes]


# The place to fix, from 1, where the message names where reading stopped.
@pytest.mark.parametrize("text, lineno, colno", [
    ('server {\n  host = "0.0.0.0",\n  port = 8080\n}\n', 2, 19),  # the comma, not line 3
    ("a {\n  x = 1\n  color = 0x1F\n}\n", 3, 11),                 # the number, not the "}"
    ("a {\n  b = 1\n", 3, 1),                                       # the end of the text
    ("a = 1e400", 1, 9),                                            # names no other place
])
def test_errors_give_the_place_to_fix(text, lineno, colno):
    with pytest.raises(tuk.TukError) as caught:
        tuk.loads(text)
    assert (caught.value.lineno, caught.value.colno) == (lineno, colno)


def test_programs_may_raise_their_own():
    error = tuk.TukError("bad port", 3, 4, [Note("here", 3, 4)])
    assert (str(error), error.line, error.column, error.notes[0].message) == \
        ("bad port\nnote: here (line 3, column 4)", 3, 4, "here")
    assert (error.lineno, error.colno) == (3, 4)
    assert (tuk.TukError("no place").line, str(tuk.TukError("no place"))) == (0, "no place")


def test_errors_pickle_whole():
    with pytest.raises(tuk.TukError) as caught:
        tuk.loads("a = 1, b = 2")
    again = pickle.loads(pickle.dumps(caught.value))
    assert type(again) is tuk.TukError
    assert (str(again), again.line, again.column, again.notes, again.lineno, again.colno) == \
        (str(caught.value), 1, 7, caught.value.notes, 1, 6)
