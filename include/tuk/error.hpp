#pragma once

#include <cstdint>
#include <string>

namespace tuk {

// A failure to lex or parse a text. message is the whole text, position included
// ("Line 3, column 4: syntax error"); line and column repeat that position for callers that
// want to point at it (lines count from 1, columns count code points already read on the line).
struct Error {
  std::string message;
  std::int64_t line = 0;
  std::int64_t column = 0;
};

}  // namespace tuk
