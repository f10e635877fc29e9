#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tuk/error.hpp"
#include "tuk/export.hpp"

namespace tuk {

// What Format returns: the formatted text, or err (and an empty text).
struct FormatResult {
  std::string text;
  std::optional<Error> err;
};

// Rewrites a tuk text in the standard layout, keeping every comment and writing every token as
// it stands in the text:
//
// - Two spaces of indentation a level; it stops growing after 32 levels, so that the text stays
//   linear in the input. One entry a line, but in a body kept on one line (below). Lines end with
//   "\n", and the text with exactly one; a text with neither entries nor comments becomes empty.
// - `key = value`, one space on each side of the "=". The "=" of consecutive assignments of a
//   body line up, their keys padded with spaces. A blank line, a comment on a line of its own,
//   a section or an assignment with a comment before its value ends such a block; an
//   assignment whose value goes over several lines (a heredoc, a list, a body) takes part with
//   its first line, and ends it. A key wider than 40 columns takes no part in the lining up: its
//   "=" stands one space after it, and the others of its block line up as if it were not there,
//   so that no line is padded by more than 40 spaces.
// - Section headers stay on one line as written: `service "web" {` is not made into nested
//   blocks, and `a = { }` and `a { }` keep their forms. A body with nothing in it is `{}`.
//   A body written on one line stays on one line, `health { path = "/healthz" every = 5 }`
//   with one space inside each brace and around each "=", when it holds only assignments of
//   scalars and of lists, no comment, and fits in 100 columns (measured as for a list).
//   Otherwise its entries stand on the lines between `{` and `}`.
// - A list stays on one line, `[1, 2, 3]`, when no comment stands inside it and the line fits
//   in 100 columns (measured without the padding that lines up "="s, which may go past them).
//   Otherwise each element has a line of its own and a comma after it, the last one included
//   unless a comment follows it (a comment between the last comma and `]` would not parse).
// - Blank lines between the entries and comment lines of a body are kept, several in a row as
//   one; none right after `{` or before `}`, nor at the start or end of the text, nor in lists.
// - Comments keep their order and their place. One on the line where an entry (or a `{` or `[`)
//   ends stays at the end of that line; one on a line of its own stays on a line of its own,
//   indented as what follows it (or as the last entry of its body). One inside an entry stays
//   between the same tokens with a space on each side, and after a line comment there the entry
//   goes on on the next line, one level deeper. One between a list element and its comma stays
//   before the comma, which stands against it (`1 /* c */,`); after a line comment there, the comma
//   starts the next line, one level deeper than the element. Their text is kept as written, but for
//   white space at the end of a line comment, and carriage returns before the newlines of a block
//   comment; the lines of a block comment after its first are not re-indented.
// - The comments that end consecutive lines line up, one space after the widest of those lines.
//   A line that ends with none, a comment over several lines, and a body or list over several
//   lines end such a run: its first line takes part in the run before it, its inner lines make
//   runs of their own, and the line of its `}` or `]` stands alone. A line wider than 100 columns
//   keeps its comment one space after it, and the others of its run line up without it.
// - Strings, heredocs, identifiers and numbers are written byte for byte (`0755`, `1e3`,
//   `-0.0`, `1.`). A heredoc's lines, carriage returns included, are data and are not
//   re-indented. Minus signs are written against the number (`- - 5` becomes `--5`), and so is
//   an exponent (`1e 5` becomes `1e5`).
//
// The result parses to the same tree as the input (the same GoString), holds the same comments
// in the same order, and formats to itself. Format checks the first two on every call, and
// rather than return a text that breaks them it returns an error with line 0, which would be a
// fault of the formatter. Other errors: a text that does not parse gives the error Parse gives;
// a text that holds a code point 0 (which the lexer takes for the end of a comment, a token or
// the whole text) is not formatted, and gives "Line L, column C: ..." with the place of the
// first one, its column counted from 1; running out of memory gives "out of memory", with
// line 0. Never throws. Takes time linear in the length of the text, and no recursion,
// however deep the nesting.
TUK_API FormatResult Format(std::string_view text);

}  // namespace tuk
