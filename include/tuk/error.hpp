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
  // stopped. message is the remark alone, without a position.
  struct Note {
    std::string message;
    std::int64_t line = 0;
    std::int64_t column = 0;
  };
  std::vector<Note> notes;  // most telling first; none for most errors that are not syntax errors
};

}  // namespace tuk
