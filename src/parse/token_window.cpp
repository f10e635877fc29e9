#include "parse/token_window.hpp"

#include <algorithm>

#include "tuk/lexer.hpp"
#include "tuk/tokens.hpp"

namespace tuk {

namespace {

// Reads one token of lex into t.
void readToken(tukLex& lex, ReadToken& t) {
  tukSymType value{};
  t.code = lex.Lex(&value);
  t.start = value.pos;
  t.text.clear();
  if (t.code == IDENTIFIER || t.code == STRING || t.code == BOOL || t.code == NULL_)
    t.text = value.str;
  t.number = t.code == NUMBER ? value.num : 0;
  if (t.code <= 0) {
    t.length = 0;
  } else if (t.code == COMMA || t.code == COMMAEND) {
    t.length = 1;  // the lexer has read the white space after it too
  } else if (lex.line == t.start.line) {
    // The lexer stops on a token's last code point: it steps back over the one that ends it.
    t.length = std::max<std::int64_t>(lex.col - t.start.column + 1, 1);
  } else {
    t.length = -1;  // a heredoc: to the end of its first line, which tokensAround counts
  }
}

}  // namespace

TokenWindow tokensAround(std::string_view input, std::int64_t n) {
  TokenWindow w;
  tukLex lex(input);
  for (std::int64_t read = 1;; ++read) {
    std::rotate(w.before.rbegin(), w.before.rbegin() + 1, w.before.rend());
    w.before[0] = std::move(w.found);
    readToken(lex, w.found);
    if (w.found.code <= 0) {
      w.failed = lex.err.has_value();
      break;
    }
    if (read == n) {
      readToken(lex, w.after);
      break;
    }
  }
  // Counted for the few tokens kept only: counting for each token read would walk the text
  // from its start again and again.
  for (ReadToken* t : {&w.before[0], &w.before[1], &w.before[2], &w.found, &w.after}) {
    if (t->length < 0) t->length = restOfLine(input, t->start);
  }
  return w;
}

std::size_t byteAt(std::string_view text, TextPosition p) {
  tukLex walk(text);
  for (;;) {
    const std::int64_t line = walk.line == 0 ? 1 : walk.line;  // line 0: nothing read yet
    if (walk.pos >= std::int64_t(text.size()) || (line == p.line && walk.col + 1 >= p.column) ||
        line > p.line)
      return std::size_t(walk.pos);
    walk.next();
  }
}

std::int64_t restOfLine(std::string_view text, TextPosition p) {
  tukLex walk(text);
  walk.pos = std::int64_t(byteAt(text, p));
  std::int64_t n = 0;
  for (char32_t c = walk.next(); walk.width > 0 && c != '\n'; c = walk.next())
    ++n;
  return text.substr(0, std::size_t(walk.pos)).ends_with("\r\n") ? n - 1 : n;
}

}  // namespace tuk
