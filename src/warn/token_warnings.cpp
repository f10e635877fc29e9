#include "warn/token_warnings.hpp"

#include <cstddef>
#include <cstdint>

#include "tuk/lexer.hpp"
#include "unicode/utf8.hpp"
#include "warn/heredoc_markers.hpp"
#include "warn/octal.hpp"

namespace tuk::warn {

namespace {

// A place in a text, read forward from where a token ended to where the next one starts: the
// lexer gives a token's line and column, not its byte offset. Lines and columns are counted as the
// lexer counts them, one column a code point (a byte that is not UTF-8 counting as one).
struct Reading {
  std::size_t offset = 0;
  std::int64_t line = 1;
  std::int64_t col = 0;  // code points read on the line

  // Reads on to the byte where a token at `at` starts, and returns whether it got there before
  // limit.
  bool reachStart(std::string_view text, TextPosition at, std::size_t limit) {
    while (line != at.line || col + 1 != at.column) {
      if (offset >= limit) return false;
      const auto [c, len] = utf8::decode(text.substr(offset));
      offset += len;
      if (c == '\n') {
        ++line;
        col = 0;
      } else {
        ++col;
      }
    }
    return true;
  }
};

// The length of the run of ASCII digits at the start of text.
std::size_t digitsAtFront(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9')
    ++n;
  return n;
}

}  // namespace

void tokenWarnings(std::string_view text, std::vector<Warning>& out) {
  tukLex lex(text);
  tukSymType value;
  for (;;) {
    // Where the last token ended, which the reading of the next one's start sets out from; the
    // lexer keeps its fields consistent whenever Lex has returned.
    const Reading ended{std::size_t(lex.pos), lex.line != 0 ? lex.line : 1, lex.col};
    const int code = lex.Lex(&value);
    if (code == 0) break;
    if (code != NUMBER && code != STRING) continue;
    const auto end = std::size_t(lex.pos);
    Reading start = ended;
    if (!start.reachStart(text, value.pos, end)) continue;
    const std::string_view token = text.substr(start.offset, end - start.offset);
    if (code == NUMBER) {
      checkOctal(token.substr(0, digitsAtFront(token)), value.num, value.pos, out);
    } else if (token.starts_with("<<")) {
      checkHeredocMarkers(token, value.pos, out);
    }
  }
}

}  // namespace tuk::warn
