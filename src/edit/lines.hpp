#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tuk::edit {

// Reading a text by lines around the places that an edit touches. Each reads only the lines it
// looks at.

// The offset where the line holding offset starts.
std::size_t lineStart(std::string_view text, std::size_t offset);

// Whether only spaces and tabs stand between the start of its line and offset.
bool startsLine(std::string_view text, std::size_t offset);

// The spaces and tabs that the line holding offset starts with.
std::string_view indentOf(std::string_view text, std::size_t offset);

// In the gap between two tokens, [from, to) (white space and comments only), the offset just
// past the first line end that no block comment hides, "\r\n" counted whole; npos when the
// gap holds none (to at the end of the text counts as one, and gives to).
std::size_t lineEndIn(std::string_view text, std::size_t from, std::size_t to);

// In such a gap, the offset just past its last line end that no block comment hides; from when
// it holds none.
std::size_t lastLineEndIn(std::string_view text, std::size_t from, std::size_t to);

// The start of the first of the comment lines right above the line that starts at `start`:
// lines that hold a comment and nothing else but blanks, from the nearest up, not above `floor`
// (the end of the token before). `start` itself when there are none.
std::size_t commentLinesAbove(std::string_view text, std::size_t start, std::size_t floor);

// When the line that starts at `start` holds nothing but blanks, the offset just past its line
// end; else npos (and for a line that the text's end ends).
std::size_t blankLineAt(std::string_view text, std::size_t start);

// The line end a text uses: "\r\n" when its first line ends so, else "\n".
std::string_view newlineOf(std::string_view text);

// The text with indent put after each of its line ends that white space, not a heredoc's lines
// or a block comment, holds, and its "\n" line ends written as newline.
std::string indentLines(std::string_view text, std::string_view indent, std::string_view newline);

}  // namespace tuk::edit
