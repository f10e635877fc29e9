#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/number.hpp"
#include "tuk/lexer.hpp"
#include "unicode/unicode.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

// Runs of these bytes are passed over without decoding each code point: blanks, the ASCII bytes
// of identifiers, what a quoted string takes as it stands whatever its interpolation depth,
// digits, and what comments pass over.
enum ByteClass : std::uint8_t {
  kBlank = 1,
  kIdentifierPart = 2,
  kPlainString = 4,
  kDigit = 8,
  kLineComment = 16,   // what a line comment passes over: ASCII but the newline and 0
  kBlockComment = 32,  // and a block comment: ASCII but the newline, 0, "*" and "/"
};

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int b = 0; b < 256; ++b) {
    const int lower = b | 0x20;
    if (b == ' ' || b == '\t' || b == '\r' || b == '\v' || b == '\f') classes[b] |= kBlank;
    if ((lower >= 'a' && lower <= 'z') || (b >= '0' && b <= '9') || b == '_' || b == '-' ||
        b == '.') {
      classes[b] |= kIdentifierPart;
    }
    if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\' && b != '$' && b != '{' && b != '}') {
      classes[b] |= kPlainString;
    }
    if (b >= '0' && b <= '9') classes[b] |= kDigit;
    if (b > 0 && b < 0x80 && b != '\n') {
      classes[b] |= kLineComment;
      if (b != '*' && b != '/') classes[b] |= kBlockComment;
    }
  }
  return classes;
}();

// Whether byte b is of the class Class, as a test that skipAscii takes.
template <std::uint8_t Class>
bool inClass(unsigned char b) {
  return kByteClasses[b] & Class;
}

bool isIdentifierPart(char32_t c) {
  return unicode::isLetter(c) || unicode::isDigit(c) || c == '_' || c == '-' || c == '.';
}

// Whether the code point read from Input[from, to) is c written as it stands (not an escape,
// not an invalid byte read as U+FFFD).
bool readsAsItself(char32_t c, std::int64_t from, std::int64_t to) {
  return std::size_t(to - from) == utf8::length(c);
}

}  // namespace

char32_t tukLex::nextDecoded() {
  if (pos >= std::int64_t(Input.size())) {
    width = 0;
    lastLine = line;
    lastCol = col;
    return 0;
  }
  const auto [c, len] = utf8::decode(Input.substr(std::size_t(pos)));
  if (line == 0) line = 1;
  lastLine = line;
  lastCol = col;
  width = std::int64_t(len);
  pos += width;
  ++col;
  if (c == '\n') {
    ++line;
    col = 0;
  }
  return c;
}

void tukLex::createErr(std::string_view msg) {
  std::string text = "Line " + std::to_string(line) + ", column " + std::to_string(col) + ": ";
  text += msg;
  err = tuk::Error{std::move(text), line, col, {}};
}

std::int64_t tukLex::skipWhiteSpace() {
  const auto* begin = reinterpret_cast<const unsigned char*>(Input.data());
  const auto* end = begin + Input.size();
  const auto* p = begin + pos;
  std::int64_t l = line != 0 ? line : 1;
  std::int64_t c = col;
  for (; p < end; ++p) {
    if (*p == '\n') {
      ++l;
      c = 0;
    } else if (inClass<kBlank>(*p)) {
      ++c;
    } else {
      break;
    }
  }
  const std::int64_t n = (p - begin) - pos;
  if (n > 0) {
    pos += n;
    line = l;
    col = c;
  }
  return n;
}

int tukLex::Lex(tukSymType* lval) {
  for (;;) {
    if (skipWhiteSpace() > 0) lastNumber = false;
    // Where the token starts, if one starts here: the line, and the column that reading its first
    // code point gives.
    lval->pos = {line != 0 ? line : 1, col + 1};
    const char32_t c = next();
    if (c == 0) return 0;
    if (unicode::isWhiteSpace(c)) {
      lastNumber = false;
      continue;
    }
    if (c == '#' || c == '/') {
      // A comment leaves lastNumber as it was.
      if (!consumeComment(c)) return 0;
      continue;
    }
    if (c >= '0' && c <= '9') {
      lastNumber = true;
      backup();
      return lexNumber(lval);
    }
    if (lastNumber && (c == 'e' || c == 'E')) {
      const char32_t d = next();
      if (d == '+') return EPLUS;
      if (d == '-') return EMINUS;
      backup();
      return EPLUS;
    }
    lastNumber = false;
    switch (c) {
      case '"':
        return lexString(lval);
      case ',':
        return lexComma();
      case '-':
        return MINUS;
      case '.':
        return PERIOD;
      case '<':
        return lexHeredoc(lval);
      case '=':
        return EQUAL;
      case '[':
        return LEFTBRACKET;
      case ']':
        return RIGHTBRACKET;
      case '{':
        return LEFTBRACE;
      case '}':
        return RIGHTBRACE;
      default:
        backup();
        return lexId(lval);
    }
  }
}

bool tukLex::consumeComment(char32_t c) {
  bool block = false;
  if (c == '/') {
    const char32_t d = next();
    if (d == '*') {
      block = true;
    } else if (d != '/') {
      backup();
      std::string msg = "comment expected, got '";
      utf8::append(msg, d);
      msg += '\'';
      createErr(msg);
      return false;
    }
  }
  if (!block) {
    for (;;) {
      skipAscii(inClass<kLineComment>);
      c = next();
      if (c == 0 || c == '\n') return true;
    }
  }
  // Block comments do not nest: the first "*/" ends one. A "/*" inside only swallows its "*",
  // which then cannot begin the closer.
  for (;;) {
    skipAscii(inClass<kBlockComment>);
    c = next();
    if (c == '*') {
      if (next() == '/') return true;
      backup();
    } else if (c == '/') {
      if (next() != '*') backup();
    } else if (c == 0) {
      createErr("end of multi-line comment expected, got EOF");
      return false;
    }
  }
}

int tukLex::lexComma() {
  for (;;) {
    const char32_t c = next();
    if (!unicode::isWhiteSpace(c)) {
      backup();
      return c == ']' ? COMMAEND : COMMA;
    }
  }
}

int tukLex::lexId(tukSymType* lval) {
  const std::int64_t start = pos;
  skipAscii(inClass<kIdentifierPart>);
  std::int64_t end = pos;
  for (;;) {
    const char32_t c = next();
    if (c == 0) break;  // the end (or a code point 0, which stays consumed)
    if (!isIdentifierPart(c)) {
      backup();
      break;
    }
    end = pos;
  }
  if (end == start) {
    createErr("Invalid identifier");
    return 0;
  }
  // Identifiers hold only letters, digits and "_-.", all valid UTF-8, so the text is the
  // source bytes as they stand.
  const std::string_view text = Input.substr(std::size_t(start), std::size_t(end - start));
  if (text == "null") {
    lval->str = "null";
    return NULL_;
  }
  if (text == "true" || text == "false") {
    lval->b = text == "true";
    lval->str = lval->b ? "true" : "false";
    return BOOL;
  }
  lval->str = text;
  return IDENTIFIER;
}

int tukLex::lexNumber(tukSymType* lval) {
  const std::int64_t start = pos;
  std::int64_t end = pos;
  bool gotPeriod = false;
  for (;;) {
    skipAscii(inClass<kDigit>);
    end = pos;
    const char32_t c = next();
    if (c == 0) break;
    if (c == '.' && !gotPeriod) {
      gotPeriod = true;
      end = pos;
    } else {
      backup();
      break;
    }
  }
  const std::string_view digits = Input.substr(std::size_t(start), std::size_t(end - start));
  std::string failure;
  if (gotPeriod) {
    if (!number::toDouble(digits, lval->f, failure)) {
      createErr("Expected float: " + failure);
      return 0;
    }
    return FLOAT;
  }
  if (!number::toInt(digits, lval->num, failure)) {
    createErr("Expected number: " + failure);
    return 0;
  }
  return NUMBER;
}

// The value is kept as a view of the source for as long as every code point stands for itself;
// the first escape or invalid byte moves it into scratch_, which then takes the rest.
int tukLex::lexString(tukSymType* lval) {
  const std::int64_t start = pos;
  std::int64_t rawEnd = pos;  // while raw, the value is Input[start, rawEnd)
  bool raw = true;
  auto append = [&](char32_t c, std::int64_t from, bool asItself) {
    if (raw) {
      if (asItself && from == rawEnd && readsAsItself(c, from, pos)) {
        rawEnd = pos;
        return;
      }
      raw = false;
      scratch_.assign(Input.substr(std::size_t(start), std::size_t(rawEnd - start)));
    }
    utf8::append(scratch_, c);
  };

  int braces = 0;
  for (;;) {
    const std::int64_t run = pos;
    if (skipAscii(inClass<kPlainString>) > 0) {
      if (raw) {
        rawEnd = pos;  // a raw value always ends where the reading stands
      } else {
        scratch_.append(Input.substr(std::size_t(run), std::size_t(pos - run)));
      }
    }
    std::int64_t from = pos;
    char32_t c = next();
    if (c == 0) {
      createErr("End of text before string closed");
      return 0;
    }
    if (c == '"' && braces == 0) break;
    if (c == '\n') {
      createErr("Newline before string closed");
      return 0;
    }
    bool asItself = true;
    if (c == '\\') {
      const char32_t d = next();
      if (d == '"' || d == '\\' || d == 'n') {
        c = d == 'n' ? U'\n' : d;
        asItself = false;
      } else {
        backup();
      }
    }
    if (braces == 0 && c == '$' && peek() == '{') {
      braces = 1;
      append(c, from, asItself);
      from = pos;
      c = next();
    } else if (braces > 0 && c == '{') {
      ++braces;
    }
    if (braces > 0 && c == '}') --braces;
    append(c, from, asItself);
  }
  lval->str = raw ? Input.substr(std::size_t(start), std::size_t(rawEnd - start)) : keep(scratch_);
  return STRING;
}

// The value is every line between the marker line and the line that starts with the marker,
// so it is a slice of the source, with invalid bytes replaced when there are any.
int tukLex::lexHeredoc(tukSymType* lval) {
  if (next() != '<') {
    createErr("Heredoc must start with <<");
    return 0;
  }
  marker_.clear();
  for (;;) {
    const char32_t c = next();
    if (c == 0) {
      createErr("End of text before heredoc closed");
      return 0;
    }
    if (c == '\n') break;
    marker_.push_back(c);
  }
  if (marker_.empty()) {
    createErr("Heredoc must have a marker, e.g. <<FOO");
    return 0;
  }

  const std::int64_t bodyStart = pos;
  bool invalid = false;
  auto read = [&] {
    const char32_t c = next();
    if (c == utf8::kReplacement && width == 1) invalid = true;
    return c;
  };
  bool lineStart = true;
  for (;;) {
    const std::int64_t from = pos;
    char32_t c = read();
    if (lineStart) {
      lineStart = false;
      std::size_t matched = 0;
      while (matched < marker_.size() && c == marker_[matched]) {
        ++matched;
        c = read();
      }
      if (matched == marker_.size()) {
        const auto body = Input.substr(std::size_t(bodyStart), std::size_t(from - bodyStart));
        lval->str = invalid ? keep(utf8::replaceInvalid(body, scratch_)) : body;
        return STRING;
      }
    }
    if (c == 0) {
      createErr("End of text before heredoc closed");
      return 0;
    }
    if (c == '\n') lineStart = true;
  }
}

}  // namespace tuk
