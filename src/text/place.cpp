/*
 * Finds the line by scanning the newlines before the offset; a newline belongs to the line it
 * ends.
 */
#include "text/place.hpp"

#include <cstdint>

#include "unicode/utf8.hpp"

namespace tuk {

TextPosition placeAt(std::string_view text, std::size_t offset) {
  std::int64_t line = 1;
  std::size_t lineStart = 0;
  // With no newline left, find gives npos, which ends the loop.
  for (std::size_t i = text.find('\n'); i < offset; i = text.find('\n', i + 1)) {
    ++line;
    lineStart = i + 1;
  }
  return {line, std::int64_t(utf8::count(text.substr(lineStart, offset - lineStart))) + 1};
}

}  // namespace tuk
