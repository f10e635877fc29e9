#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tuk {

// A failure to lex or parse a text. message is the whole text, position included
// ("Line 3, column 4: syntax error"); line and column repeat that position for callers that
// want to point at it (lines count from 1, columns count code points already read on the line).
// A failure with no place in a text (a file that cannot be read, memory running out) has line
// and column 0 and no position in message.
struct Error {
  std::string message;
  std::int64_t line = 0;
  std::int64_t column = 0;

  // A remark that explains an error, at a place of its own: the lexer's message when its error
  // made the parse fail, the bracket that the text left open, what the parser expected where it
  // stopped; or, with help set, a change that mends a usual slip (a comma between entries, a
  // hexadecimal number). message is the remark alone, without a position.
  struct Note {
    std::string message;
    std::int64_t line = 0;
    std::int64_t column = 0;
    bool help = false;
  };
  std::vector<Note> notes;  // most telling first; none for most errors that are not syntax errors

  // The place to fix, which may stand before the position in message (where reading stopped):
  // the token that did not fit, the one the lexer could not read, or the slip that a help note
  // names. length counts its code points on its first line: 0 for the end of the text. line is
  // 0 when the error names no such place; its position then stands for it.
  struct Place {
    std::int64_t line = 0;
    std::int64_t column = 0;
    std::int64_t length = 0;
  };
  Place at;
};

}  // namespace tuk
