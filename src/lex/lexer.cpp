#include "tuk/lexer.hpp"

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "lex/byte_runs.hpp"
#include "text/number.hpp"
#include "unicode/unicode.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

using lex::inClass;

// What a token that starts with a byte is, as Lex tells them apart.
enum Start : std::uint8_t {
  kOtherStart,   // ASCII that starts no token: lexId reports it
  kLetterStart,  // ASCII letters and "_", which start identifiers
  kWhiteSpaceStart,
  kDigitStart,
  kExponentStart,  // "e" and "E", which are an exponent's after a number
  kPunctuationStart,
  kQuoteStart,
  kCommaStart,
  kHeredocStart,
  kCommentStart,
  kZeroStart,
  kBeyondAscii,
};

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> starts{};
  for (int b = 0; b < 256; ++b) {
    Start s = kOtherStart;
    if ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') s = kLetterStart;
    if (lex::kByteClasses[b] & lex::kWhiteSpace) s = kWhiteSpaceStart;
    if (b >= '0' && b <= '9') s = kDigitStart;
    if (b >= 0x80) s = kBeyondAscii;
    starts[b] = s;
  }
  starts['_'] = kLetterStart;
  starts['e'] = starts['E'] = kExponentStart;
  for (const char b : {'-', '.', '=', '[', ']', '{', '}'})
    starts[static_cast<unsigned char>(b)] = kPunctuationStart;
  starts['"'] = kQuoteStart;
  starts[','] = kCommaStart;
  starts['<'] = kHeredocStart;
  starts['#'] = starts['/'] = kCommentStart;
  starts[0] = kZeroStart;
  return starts;
}();

// Marks a place that no run reaches, such as a case that no value takes.
[[noreturn]] inline void unreachable() {
#if defined(__GNUC__)
  __builtin_unreachable();
#else
  std::abort();
#endif
}

// The code of the token that each byte of kPunctuationStart is alone.
constexpr std::array<std::uint16_t, 128> kPunctuation = [] {
  std::array<std::uint16_t, 128> codes{};
  codes['-'] = MINUS;
  codes['.'] = PERIOD;
  codes['='] = EQUAL;
  codes['['] = LEFTBRACKET;
  codes[']'] = RIGHTBRACKET;
  codes['{'] = LEFTBRACE;
  codes['}'] = RIGHTBRACE;
  return codes;
}();

bool isIdentifierPart(char32_t c) {
  return unicode::isLetter(c) || unicode::isDigit(c) || c == '_' || c == '-' || c == '.';
}

// Whether a double division of two exact values rounds once, to the nearest double: the value
// that number::toDouble gives for their quotient.
constexpr bool kDivisionRounds = FLT_EVAL_METHOD == 0 && std::numeric_limits<double>::is_iec559;

constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The token of the identifier text, which is not empty.
inline int identifierToken(tukSymType* lval, std::string_view text) {
  if (text.size() == 4 && text == "null") {
    lval->str = "null";
    return NULL_;
  }
  if ((text.size() == 4 && text == "true") || (text.size() == 5 && text == "false")) {
    lval->b = text.size() == 4;
    lval->str = lval->b ? "true" : "false";
    return BOOL;
  }
  lval->str = text;
  return IDENTIFIER;
}

std::string_view textOf(const unsigned char* from, const unsigned char* to) {
  return {reinterpret_cast<const char*>(from), std::size_t(to - from)};
}

// Whether the byte at p, after a "\" in a string, makes an escape of it: '"', "\" or "n".
bool isEscape(const unsigned char* p, const unsigned char* end) {
  return p < end && (*p == '"' || *p == '\\' || *p == 'n');
}

// The first escape or byte that is not UTF-8 in the string's bytes [p, end), which has one.
const unsigned char* nextDifference(const unsigned char* p, const unsigned char* end) {
  for (;;) {
    p = lex::skipUnescaped(p, end);
    if (*p == '\\') {
      if (isEscape(p + 1, end)) return p;
      ++p;
    } else {
      const auto [c, len] = utf8::decode(textOf(p, end));
      if (c == utf8::kReplacement && len == 1) return p;
      p += len;
    }
  }
}

// Copies n bytes, most often a few, from `from` to out.
void copyBytes(char* out, const unsigned char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(out, from, n);
  } else if (n >= 8) {
    // Two words that overlap when n is less than 16.
    std::uint64_t head;
    std::uint64_t tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + n - 8, &tail, 8);
  } else {
    for (std::size_t i = 0; i < n; ++i)
      out[i] = char(from[i]);
  }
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
  err = tuk::Error{std::move(text), line, col, {}, {}};
}

void tukLex::touchDecoded() {
  width = std::int64_t(utf8::decode(Input.substr(std::size_t(pos))).len);
}

inline const unsigned char* tukLex::passWhiteSpace(const unsigned char* p,
                                                   const unsigned char* end) {
  // Every byte passed over is one code point: the column is column plus the bytes from `from`.
  const unsigned char* from = p;
  std::int64_t column = col;
  do {
    if (*p == '\n') {
      ++line;
      from = p + 1;
      column = 0;
    }
    // Spaces come in runs: an indentation, an alignment.
    p = lex::skipSpaces(p + 1, end);
    if (p == end) break;
  } while (inClass<lex::kWhiteSpace>(*p));
  col = column + (p - from);
  return p;
}

inline bool tukLex::passComment(unsigned char c) {
  const auto* begin = reinterpret_cast<const unsigned char*>(Input.data());
  const auto* end = begin + Input.size();
  const auto* p = begin + pos;
  // A comment of ASCII is passed over here, to its end; what the last read leaves for a step back
  // is left to the reads of the token that follows, as it is after white space. Any other is
  // consumeComment's.
  if (c == '#' || (p + 1 < end && p[1] == '/')) {
    // A line comment, read to its newline.
    const auto* q = lex::skipLineComment(p + (c == '#' ? 1 : 2), end);
    if (q < end && *q == '\n') {
      ++line;
      col = 0;
      pos = q + 1 - begin;
      return true;
    }
  } else if (p + 1 < end && p[1] == '*') {
    // A block comment, read to the first "*/". A "/*" inside only swallows its "*".
    const auto* from = p;  // the column is column plus the bytes from here
    std::int64_t column = col;
    std::int64_t lines = 0;
    for (const auto* q = p + 2;;) {
      q = lex::skipBlockComment(q, end);
      if (q == end || *q == 0 || *q >= 0x80) break;
      if (*q == '\n') {
        ++lines;
        from = ++q;
        column = 0;
      } else if (q + 1 < end && q[1] == (*q == '*' ? '/' : '*')) {
        q += 2;
        if (q[-1] == '/') {
          line += lines;
          col = column + (q - from);
          pos = q - begin;
          return true;
        }
      } else {
        ++q;
      }
    }
  }
  take();
  return consumeComment(c);
}

int tukLex::Lex(tukSymType* lval) {
  const auto* begin = reinterpret_cast<const unsigned char*>(Input.data());
  const auto* end = begin + Input.size();
  startLine();
  for (;;) {
    const auto* p = begin + pos;
    if (p == end) {
      lval->pos = {line != 0 ? line : 1, col + 1};
      next();
      return 0;
    }
    // Where the token starts: the line, and the column that reading its first code point gives.
    lval->pos.line = line;
    unsigned char b = *p;
    if (inClass<lex::kWhiteSpace>(b)) {
      lastNumber = false;
      const unsigned char* q;
      if (b == ' ' && p + 1 < end && !inClass<lex::kWhiteSpace>(p[1])) {
        // A space alone, the commonest white space.
        ++pos;
        ++col;
        b = *++p;
      } else if ((b == ' ' || b == '\n') && (q = lex::spacesAfter(p, end)) != nullptr &&
                 !inClass<lex::kWhiteSpace>(*q)) {
        // A newline or a space and the spaces after it: an indentation, an alignment.
        if (b == '\n') {
          ++line;
          col = q - p - 1;
        } else {
          col += q - p;
        }
        pos = q - begin;
        lval->pos.line = line;
        b = *(p = q);
      } else {
        p = passWhiteSpace(p, end);
        pos = p - begin;
        if (p == end) continue;
        lval->pos.line = line;
        b = *p;
      }
    }
    lval->pos.column = col + 1;
    // The commonest tokens (an ASCII identifier, a short number, a string of plain ASCII), when
    // an ASCII byte other than 0 follows them, are read here in one step: the fields end as the
    // readers leave them, which take every other case.
    switch (kStarts[b]) {
      case kOtherStart:
        lastNumber = false;
        return lexId(lval);
      case kExponentStart:
        if (lastNumber) {
          // An exponent: "e", with the sign after it, if any; what follows is read and stepped
          // back from.
          take();
          if (p + 1 < end && (p[1] == '+' || p[1] == '-')) {
            take();
            return p[1] == '+' ? EPLUS : EMINUS;
          }
          touch();
          return EPLUS;
        }
        [[fallthrough]];
      case kLetterStart: {
        lastNumber = false;
        const auto* q = lex::skipIdentifier(p + 1, end);
        if (q < end && (*q == 0 || *q >= 0x80)) return lexId(lval);
        // What follows is read and stepped back from.
        const std::int64_t n = q - p;
        lastLine = line;
        lastCol = col + n;
        width = q < end ? 1 : 0;
        pos += n;
        col += n;
        return identifierToken(lval, textOf(p, q));
      }
      case kDigitStart: {
        lastNumber = true;
        std::uint64_t digits = 0;  // the digits, the point left out
        const auto* q = p;
        for (unsigned d; q < end && (d = *q - unsigned('0')) < 10; ++q)
          digits = digits * 10 + d;
        const auto* point = q;
        const bool isFloat = q < end && *q == '.';
        if (isFloat) {
          for (unsigned d; ++q < end && (d = *q - unsigned('0')) < 10;)
            digits = digits * 10 + d;
        }
        // Up to 15 digits fit a double exactly, and a 64-bit integer. Digits that start with 0
        // are octal.
        const std::int64_t n = q - p;
        if (n > 15 || (q < end && (*q == 0 || *q >= 0x80)) ||
            (isFloat ? !kDivisionRounds : n > 1 && *p == '0')) {
          return lexNumber(lval);
        }
        // What follows is read and stepped back from.
        lastLine = line;
        lastCol = col + n;
        width = q < end ? 1 : 0;
        pos += n;
        col += n;
        if (isFloat) {
          lval->f = double(digits) / kPowersOfTen[std::size_t(q - point - 1)];
          return FLOAT;
        }
        lval->num = std::int64_t(digits);
        return NUMBER;
      }
      case kQuoteStart: {
        lastNumber = false;
        const auto* q = lex::skipPlainString(p + 1, end);
        if (q == end || *q != '"') {
          take();
          return lexString(lval);
        }
        // The closing quote is read.
        const std::int64_t n = q + 1 - p;
        lastLine = line;
        lastCol = col + n - 1;
        width = 1;
        pos += n;
        col += n;
        lval->str = textOf(p + 1, q);
        return STRING;
      }
      case kPunctuationStart:
        lastNumber = false;
        take();
        return kPunctuation[b];
      case kCommaStart:
        lastNumber = false;
        take();
        // The white space after the comma is read, and what follows read and stepped back from.
        p = begin + pos;
        if (p < end && inClass<lex::kWhiteSpace>(*p)) {
          p = passWhiteSpace(p, end);
          pos = p - begin;
        }
        if (p < end && *p >= 0x80) return lexComma();  // maybe white space beyond ASCII
        lastLine = line;
        lastCol = col;
        width = p < end ? 1 : 0;
        return p < end && *p == ']' ? COMMAEND : COMMA;
      case kHeredocStart:
        lastNumber = false;
        take();
        return lexHeredoc(lval);
      case kCommentStart:
        // A comment leaves lastNumber as it was.
        if (!passComment(b)) return 0;
        continue;
      case kZeroStart:  // a code point 0 ends the stream, read
        take();
        return 0;
      case kBeyondAscii:
        lastNumber = false;
        // White space beyond ASCII is passed over like the rest; anything else may start an
        // identifier.
        if (unicode::isWhiteSpace(next())) continue;
        backup();
        return lexId(lval);
      case kWhiteSpaceStart:  // passed over above
      default:                // and kStarts holds nothing else
        unreachable();
    }
  }
}

bool tukLex::consumeComment(char32_t c) {
  const auto* begin = reinterpret_cast<const unsigned char*>(Input.data());
  const auto* end = begin + Input.size();
  startLine();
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
      advance(lex::skipLineComment(begin + pos, end) - (begin + pos));
      c = next();
      if (c == 0 || c == '\n') return true;
    }
  }
  // Block comments do not nest: the first "*/" ends one. A "/*" inside only swallows its "*",
  // which then cannot begin the closer.
  for (;;) {
    advance(lex::skipBlockComment(begin + pos, end) - (begin + pos));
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
  const auto* begin = reinterpret_cast<const unsigned char*>(Input.data());
  const auto size = std::int64_t(Input.size());
  startLine();
  for (;;) {
    if (pos < size && inClass<lex::kWhiteSpace>(begin[pos])) {
      pos = passWhiteSpace(begin + pos, begin + size) - begin;
    }
    if (pos == size || begin[pos] < 0x80) {
      // Not white space, ASCII white space being behind: read and stepped back from.
      const char32_t c = pos < size ? begin[pos] : 0;
      touch();
      return c == ']' ? COMMAEND : COMMA;
    }
    const char32_t c = next();
    if (!unicode::isWhiteSpace(c)) {
      backup();
      return c == ']' ? COMMAEND : COMMA;
    }
  }
}

int tukLex::lexId(tukSymType* lval) {
  const auto* begin = reinterpret_cast<const unsigned char*>(Input.data());
  const auto* end = begin + Input.size();
  startLine();
  const std::int64_t start = pos;
  std::int64_t stop = pos;  // where the identifier ends
  for (;;) {
    advance(lex::skipIdentifier(begin + pos, end) - (begin + pos));
    stop = pos;
    const char32_t c = next();
    if (c == 0) break;  // the end (or a code point 0, which stays read)
    if (!isIdentifierPart(c)) {
      backup();
      break;
    }
  }
  if (stop == start) {
    createErr("Invalid identifier");
    return 0;
  }
  // Identifiers hold only letters, digits and "_-.", all valid UTF-8, so the text is the
  // source bytes as they stand.
  return identifierToken(lval, Input.substr(std::size_t(start), std::size_t(stop - start)));
}

int tukLex::lexNumber(tukSymType* lval) {
  const auto* begin = reinterpret_cast<const unsigned char*>(Input.data());
  const auto* end = begin + Input.size();
  startLine();
  const std::int64_t start = pos;
  std::int64_t stop = pos;  // where the number ends
  bool gotPeriod = false;
  for (;;) {
    advance(lex::skipRun<lex::kDigit>(begin + pos, end) - (begin + pos));
    stop = pos;
    const char32_t c = next();
    if (c == 0) break;  // the end (or a code point 0, which stays read)
    if (c == '.' && !gotPeriod) {
      gotPeriod = true;
      stop = pos;
    } else {
      backup();
      break;
    }
  }
  const std::string_view digits = Input.substr(std::size_t(start), std::size_t(stop - start));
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

// The value is the source between the quotes for as long as every code point stands for itself:
// a view of it. An escape or a byte that is not UTF-8 (read as U+FFFD) makes it differ, and then
// it is built in texts once the string's end is known. The reading passes over the string in
// runs of bytes, all on one line, and sets the fields when it ends.
int tukLex::lexString(tukSymType* lval) {
  const auto* begin = reinterpret_cast<const unsigned char*>(Input.data());
  const auto* end = begin + Input.size();
  startLine();
  const auto* first = begin + pos;
  const auto* p = first;
  std::int64_t extra = 0;  // bytes beyond the first of the multi-byte code points passed over
  int braces = 0;          // the depth of "${" and "{" inside them
  // Where the value differs from the source: the escapes and invalid bytes, the first of them
  // kept in sites (the rest are found again once the string's end is known), and the bytes that
  // the value has fewer and more than the source.
  std::array<const unsigned char*, 16> sites;
  std::size_t differences = 0;
  std::size_t shorter = 0;  // 1 an escape
  std::size_t longer = 0;   // 2 an invalid byte, which U+FFFD takes 3 bytes for
  for (;;) {
    p = lex::skipPlainString(p, end);
    if (p == end || *p == 0 || *p == '\n') {
      // The fields as they stand before this code point is read, and then its read.
      col += (p - begin - pos) - extra;
      pos = p - begin;
      const char32_t c = next();
      createErr(c == '\n' ? "Newline before string closed" : "End of text before string closed");
      return 0;
    }
    const unsigned char b = *p;
    if (b == '"' && braces == 0) break;
    if (b == '\\' && isEscape(p + 1, end)) {
      if (differences < sites.size()) sites[differences] = p;
      ++differences;
      ++shorter;
      p += 2;
    } else if (b >= 0x80) {
      const auto [c, len] = utf8::decode(textOf(p, end));
      if (c == utf8::kReplacement && len == 1) {
        if (differences < sites.size()) sites[differences] = p;
        ++differences;
        longer += 2;
      }
      extra += std::int64_t(len) - 1;
      p += len;
    } else {
      // A byte that stands for itself: "\" that escapes nothing, "$", "{", "}", a quote inside
      // "${", ASCII control codes but the newline and 0.
      if (b == '$' && braces == 0 && p + 1 < end && p[1] == '{') {
        braces = 1;
        ++p;
      } else if (b == '{' && braces > 0) {
        ++braces;
      } else if (b == '}' && braces > 0) {
        --braces;
      }
      ++p;
    }
  }
  // The closing quote is read.
  col += (p - begin - pos) - extra;
  pos = p - begin;
  take();
  if (differences == 0) {
    lval->str = textOf(first, p);
    return STRING;
  }
  // The value, built in texts: the source with each escape and invalid byte replaced; those
  // beyond the sites kept are found again.
  const std::size_t size = std::size_t(p - first) - shorter + longer;
  char* const value = texts_->makeArray<char>(size);
  char* out = value;
  const auto* q = first;  // the source is copied up to here
  for (std::size_t i = 0; i < differences; ++i) {
    const auto* site = i < sites.size() ? sites[i] : nextDifference(q, p);
    copyBytes(out, q, std::size_t(site - q));
    out += site - q;
    if (*site == '\\') {
      *out++ = site[1] == 'n' ? '\n' : char(site[1]);
      q = site + 2;
    } else {
      std::memcpy(out, "\xEF\xBF\xBD", 3);
      out += 3;
      q = site + 1;
    }
  }
  copyBytes(out, q, std::size_t(p - q));
  lval->str = {value, size};
  return STRING;
}

// The value is every line between the marker line and the line that starts with the marker,
// so it is a slice of the source, with invalid bytes replaced when there are any.
int tukLex::lexHeredoc(tukSymType* lval) {
  startLine();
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

  const auto* begin = reinterpret_cast<const unsigned char*>(Input.data());
  const auto* end = begin + Input.size();
  const std::int64_t bodyStart = pos;
  bool invalid = false;
  auto read = [&] {
    const char32_t c = next();
    if (c == utf8::kReplacement && width == 1) invalid = true;
    return c;
  };
  bool lineStart = true;
  for (;;) {
    // Past a line's start, ASCII bytes other than the newline and 0 only move the reading on.
    if (!lineStart) advance(lex::skipLineComment(begin + pos, end) - (begin + pos));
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
        const std::string_view body(Input.data() + bodyStart, std::size_t(from - bodyStart));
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
