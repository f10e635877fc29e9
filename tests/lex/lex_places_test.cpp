#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/number.hpp"
#include "tuk/format.hpp"
#include "tuk/lexer.hpp"
#include "unicode/unicode.hpp"
#include "unicode/utf8.hpp"

namespace tuk {
namespace {

using namespace std::string_literals;

// A place in a text as counted here, a code point at a time: the line from 1, and the code
// points before it on its line.
struct Place {
  std::int64_t line = 0;
  std::int64_t col = 0;
  friend bool operator==(const Place&, const Place&) = default;
};

void PrintTo(const Place& p, std::ostream* os) {
  *os << p.line << ":" << p.col;
}

// The place of every code point of text, and of its end, by the offset where it starts.
std::vector<Place> placesOf(std::string_view text) {
  std::vector<Place> places(text.size() + 1);
  Place place{1, 0};
  for (std::size_t i = 0; i < text.size();) {
    places[i] = place;
    const auto [c, len] = utf8::decode(text.substr(i));
    i += len;
    if (c == '\n') {
      place = {place.line + 1, 0};
    } else {
      ++place.col;
    }
  }
  places[text.size()] = place;
  return places;
}

// The bytes of the code point at `at`; 0 at the end.
std::int64_t widthAt(std::string_view text, std::size_t at) {
  return at < text.size() ? std::int64_t(utf8::decode(text.substr(at)).len) : 0;
}

// Where the next token starts from `at` on, past white space and comments, for texts whose
// comments end at their first newline or "*/".
std::size_t tokenStart(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    const auto [c, len] = utf8::decode(text.substr(at));
    if (unicode::isWhiteSpace(c)) {
      at += len;
    } else if (c == '#' || text.substr(at, 2) == "//") {
      at = std::min(text.find('\n', at), text.size() - 1) + 1;
    } else if (text.substr(at, 2) == "/*") {
      at = std::min(text.find("*/", at + 2), text.size() - 2) + 2;
    } else {
      break;
    }
  }
  return at;
}

// Lexes text to its end and checks, after every call of Lex, that the reading state stands
// where counting code points puts it, and that the token starts there too.
void expectCountedPlaces(std::string_view text) {
  SCOPED_TRACE("in " + Quote(text));
  const std::vector<Place> placeAt = placesOf(text);
  tukLex l(text);
  std::size_t after = 0;  // where the last token ended
  for (int i = 0; i < 100000; ++i) {
    tukSymType v;
    const int code = l.Lex(&v);
    const auto pos = std::size_t(l.pos);
    SCOPED_TRACE("token " + std::to_string(i) + ", which ends at byte " + std::to_string(pos));
    ASSERT_LE(pos, text.size());
    EXPECT_EQ((Place{l.line, l.col}), placeAt[pos]);
    // The last move was a read of the code point before pos, or a read of the one at pos and a
    // step back: identifiers and numbers (unless a code point 0 ended them, which they read),
    // commas and an exponent without a sign end so.
    const bool ate0 = pos > 0 && text[pos - 1] == '\0';
    const bool steppedBack =
        ((code == IDENTIFIER || code == BOOL || code == NULL_ || code == NUMBER || code == FLOAT) &&
         !ate0) ||
        code == COMMA || code == COMMAEND || (code == EPLUS && text[pos - 1] != '+') ||
        (code == 0 && l.lastLine == l.line && l.lastCol == l.col);
    if (steppedBack || l.width == 0) {
      EXPECT_EQ((Place{l.lastLine, l.lastCol}), (Place{l.line, l.col}));
      EXPECT_EQ(l.width, widthAt(text, pos));
    } else {
      const auto read = pos - std::size_t(l.width);
      EXPECT_EQ((Place{l.lastLine, l.lastCol}), placeAt[read]);
      EXPECT_EQ(l.width, widthAt(text, read));
    }
    if (code != 0) {
      const Place start = placeAt[tokenStart(text, after)];
      EXPECT_EQ(v.pos, (TextPosition{start.line, start.col + 1}));
    }
    if (l.err) {
      EXPECT_EQ(l.err->line, l.line);
      EXPECT_EQ(l.err->column, l.col);
    }
    if (code == 0 && (l.err || pos == text.size())) return;
    after = pos;
  }
  ADD_FAILURE() << "no end to the tokens of " << Quote(text);
}

// One long line of identifiers, strings and comments that mix ASCII with code points of two to
// four bytes, and then some lines of the same.
std::string mixedLines() {
  std::string text;
  for (int i = 0; i < 300; ++i) {
    text += (i % 2 ? "\xF0\x9D\x92\xB3" : "k\xC3\xA9") + std::to_string(i) + " = \"";
    for (int j = 0; j < i % 7; ++j)
      text += i % 3 ? "a\xE2\x82\xAC" : "\xF0\x9F\x98\x80";
    text += i % 4 ? "\" " : "\\\"\xF0\x9F\x98\x80\" ";
    if (i % 50 == 49) text += "/* \xF0\x9F\x98\x80 */ ";
    if (i % 100 == 99) text += "# \xC3\xA9\xF0\x9F\x98\x80\n" + std::string(i % 13, ' ');
  }
  return text + "\nend = 1.5\n";
}

class LexPlaces : public testing::TestWithParam<std::string> {};

TEST_P(LexPlaces, StandWhereCountingCodePointsPutsThem) {
  expectCountedPlaces(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LexPlaces,
    testing::Values(
        "a = 1\nb = \"x\"\n",
        // CRLF line ends: the CR is a blank at the end of its line.
        "a = 1\r\n  b = [2, 3,]\r\n\r\nc { d = true }\r\n",
        // Code points of several bytes just before a newline, which the lexer reads and steps
        // back from.
        "\xC3\xA9\nx = \xC3\xA9\x31\n", "x = \"\xC3\xA9\xF0\x9F\x98\x80\"\ny = \"a\\\"\\n\"\n",
        "\xF0\x9D\x92\xB3y\n= 2 # \xF0\x9F\x98\x80 \xC3\xA9\nz = 3 // x\n/* \xC3\xA9\n\xF0\x9F\x98"
        "\x80 */ w\n",
        "1\xC3\xA9\n2.5\xE2\x80\x83x\n", "\xF0\x9F\x98\x80 = 1",
        // Blanks of every kind, and runs of spaces longer than eight.
        "k\t=\v1\f,\n          \t  x = 1.5e3\n  \n\t\n" + std::string(40, ' ') + "y",
        "[1,\n  \xC2\xA0 ]", "[1,\xE2\x80\x83\n]",
        // Bytes that are not UTF-8, one code point each.
        "\"\xff\xfe\" = x # \xfe\n\"\xc3\" y \xff", "<<M\n\xff\n\xC3\xA9\nM\n= 1",
        "h = <<EOF\n\xC3\xA9\xF0\x9F\x98\x80\n  EOF x\nEOF\nz = 1\n", "a\0b\0 c\n\0"s,
        "s = \"" + std::string(30 * 5, 'x') + "\\\"\xC3\xA9\\n\xff\"\nt = \"\\n\xff\\q\"",
        "\"\xC3\xA9\n\"", "x = 1 /* \xC3\xA9", mixedLines()));

// What a string's value is, as counted here: its escapes replaced, and each byte that is not
// UTF-8 read as U+FFFD.
std::string unescaped(std::string_view body) {
  std::string out;
  for (std::size_t i = 0; i < body.size();) {
    if (body[i] == '\\' && i + 1 < body.size() && std::strchr("\"\\n", body[i + 1]) != nullptr) {
      out += body[i + 1] == 'n' ? '\n' : body[i + 1];
      i += 2;
      continue;
    }
    const auto [c, len] = utf8::decode(body.substr(i));
    utf8::append(out, c);
    i += len;
  }
  return out;
}

TEST(LexStrings, ValuesReplaceEveryEscapeAndInvalidByte) {
  // Bodies of pieces that a string takes as they stand, escapes, backslashes that escape
  // nothing and bytes that are not UTF-8, often more than sixteen of them: more than the lexer
  // keeps track of while it reads a string.
  const std::vector<std::string> pieces = {"a",
                                           "xyz ",
                                           "\\\"",
                                           "\\\\",
                                           "\\n",
                                           "\\t",
                                           "\\\xff",
                                           "\\\xC3\xA9",
                                           "$",
                                           "}",
                                           "{",
                                           "\xff",
                                           "\xc3",
                                           "\xe2\x82",
                                           "\xC3\xA9",
                                           "\xF0\x9F\x98\x80",
                                           "\xEF\xBF\xBD",
                                           "\t",
                                           std::string(20, '-')};
  std::vector<std::string> bodies;
  for (const int count : {15, 16, 17, 40}) {
    std::string escapes;
    std::string mixed;
    for (int i = 0; i < count; ++i) {
      escapes += "\\\"";
      mixed += i % 3 ? "ab\\n" : "\xff\xC3\xA9";
    }
    bodies.push_back(escapes);
    bodies.push_back(mixed);
  }
  std::mt19937 random(5);
  while (bodies.size() < 3000) {
    std::string body;
    const int count = int(random() % 100);
    for (int i = 0; i < count; ++i)
      body += pieces[random() % pieces.size()];
    // "${" would take the closing quote into the interpolation.
    if (body.find("${") == std::string::npos) bodies.push_back(body);
  }
  for (const std::string& body : bodies) {
    const std::string text = "\"" + body + "\" x";
    tukLex l(text);
    tukSymType v;
    ASSERT_EQ(l.Lex(&v), STRING) << Quote(text);
    EXPECT_EQ(v.str, unescaped(body)) << Quote(text);
    // A value that is the source is a view of it.
    if (v.str == body) {
      EXPECT_EQ(v.str.data(), text.data() + 1) << Quote(text);
    }
    EXPECT_EQ(l.pos, std::int64_t(body.size() + 2)) << Quote(text);
    EXPECT_EQ(l.Lex(&v), IDENTIFIER) << Quote(text);
  }
}

TEST(LexNumbers, ValuesAreTheConversionsOfTheirDigits) {
  // Digits with a point among them or without, from one to twenty, leading zeros included.
  std::vector<std::string> texts = {"0",  "7",        "00",   "010", "0.0",   "00.5",
                                    "1.", "0.000001", "9.99", "1e",  "017.25"};
  std::mt19937 random(17);
  for (int t = 0; t < 20000; ++t) {
    std::string digits;
    const std::size_t length = 1 + random() % 20;
    for (std::size_t i = 0; i < length; ++i)
      digits += char('0' + random() % 10);
    if (random() % 2) {
      // Built by appending: g++ 12 at -O3 warns falsely on insert here.
      const std::size_t at = random() % digits.size() + 1;
      std::string withPoint = digits.substr(0, at);
      withPoint += '.';
      withPoint.append(digits, at);
      digits = std::move(withPoint);
    }
    texts.push_back(digits);
  }
  for (const std::string& text : texts) {
    const std::string input = text + " x";
    tukLex l(input);
    tukSymType v;
    const int code = l.Lex(&v);
    const std::string digits = text.substr(0, text.find('e'));
    std::string failure;
    if (digits.find('.') != std::string::npos) {
      double want = 0;
      ASSERT_TRUE(number::toDouble(digits, want, failure)) << text;
      ASSERT_EQ(code, FLOAT) << text;
      EXPECT_EQ(std::memcmp(&v.f, &want, sizeof want), 0) << text << ": " << v.f << ", " << want;
    } else {
      std::int64_t want = 0;
      if (!number::toInt(digits, want, failure)) {
        EXPECT_EQ(code, 0) << text;
        ASSERT_TRUE(l.err) << text;
        EXPECT_EQ(l.err->message, "Line 1, column " + std::to_string(digits.size()) +
                                      ": Expected number: " + failure);
        continue;
      }
      ASSERT_EQ(code, NUMBER) << text;
      EXPECT_EQ(v.num, want) << text;
    }
    EXPECT_EQ(l.pos, std::int64_t(digits.size())) << text;
    EXPECT_EQ(l.col, std::int64_t(digits.size())) << text;
    EXPECT_EQ(l.width, 1) << text;
  }
}

}  // namespace
}  // namespace tuk
