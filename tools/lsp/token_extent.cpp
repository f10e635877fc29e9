/*
 * Lexes a single token from the offset on and takes the position where the lexer stopped as its
 * length.
 */
#include "lsp/token_extent.hpp"

#include <algorithm>

#include "tuk/lexer.hpp"
#include "unicode/utf8.hpp"

namespace tuk::lsp {

ByteRange tokenExtent(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view rest = text.substr(offset);
  if (rest.empty()) return {offset, offset};
  const char first = rest.front();
  // lex.pos counts from the offset, so blanks or a comment skipped before a token would be counted
  // into it.
  const bool blank = first == ' ' || first == '\t' || first == '\n' || first == '\r' ||
                     first == '#' || first == '/';
  if (!blank) {
    tukLex lex(rest);
    tukSymType value;
    if (lex.Lex(&value) != 0 && !lex.err && lex.pos > 0)
      return {offset, offset + std::min(std::size_t(lex.pos), rest.size())};
  }
  return {offset, offset + utf8::decode(rest).len};
}

}  // namespace tuk::lsp
