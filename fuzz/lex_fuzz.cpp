// Drives the lexer alone over any bytes and checks how its token stream behaves: every code is 0
// or a token code, no call moves the position back, every token takes at least one byte (so the
// stream ends), a 0 before the end of the text comes from an error or a code point 0, and at the
// end of the text every further call returns 0 and stays where it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <tuple>

#include "tuk/lexer.hpp"
#include "tuk/tokens.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

bool isTokenCode(int code) {
  return code >= tuk::BOOL && code <= tuk::NULL_ && code != tuk::NEWLINE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto end = std::int64_t(size);
  tuk::tukLex lexer(text);
  auto lineCol = [&] { return std::tuple(lexer.line, lexer.col); };

  for (;;) {
    const std::int64_t pos = lexer.pos;
    const auto place = lineCol();
    tuk::tukSymType value;
    const int code = lexer.Lex(&value);
    require(lexer.pos >= pos && lexer.pos <= end && lineCol() >= place);
    if (code != 0) {
      require(isTokenCode(code) && lexer.pos > pos);
      continue;
    }
    if (lexer.pos == end) break;
    require(lexer.err || (lexer.width == 1 && text[std::size_t(lexer.pos - 1)] == '\0'));
    // After an error the lexer makes no promise; past a code point 0 the text goes on.
    if (lexer.err) return 0;
  }

  const auto place = lineCol();
  for (int i = 0; i < 2; ++i) {
    tuk::tukSymType value;
    require(lexer.Lex(&value) == 0 && lexer.pos == end && lineCol() == place);
  }
  return 0;
}
