/*
 * Checks that texts, keys and floats written by appendText, appendKey and appendNumber are read
 * back unchanged by the lexer and parser. Tables pin the exact spelling chosen for each case, and
 * random inputs then look for values that the tables do not think of. lexOne and readFloatBits do
 * the reading half: the first demands exactly one token, the second compares bits rather than
 * numbers.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tuk/format.hpp"
#include "tuk/lexer.hpp"
#include "tuk/parse.hpp"
#include "write/print_text.hpp"

namespace tuk {
namespace {

// Lexes written, which must be one token of the expected code followed by the end.
std::string lexOne(std::string_view written, int expected) {
  tukLex l(written);
  tukSymType v;
  EXPECT_EQ(l.Lex(&v), expected) << Quote(written);
  tukSymType end;
  // Lex returns 0 at the end of the input, so this second call catches a written form that spills
  // over into another token.
  EXPECT_EQ(l.Lex(&end), 0) << Quote(written);
  // The streamed message is evaluated only when the expectation fails, so err is dereferenced only
  // when it is set.
  EXPECT_FALSE(l.err) << Quote(written) << ": " << l.err->message;
  return std::string(v.str);
}

// Quotes are the usual form, and the heredoc cases all leave a "${" open: in "${{}" the one
// closing brace matches the inner "{" only. In the last case a line starts with EOFXX, so the
// marker is EOFXXX, and the indented EOFXXX in the text does not stand in its way.
TEST(PrintText, ChoosesQuotesOrAHeredoc) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"q\" b\\ n\n", R"("q\" b\\ n\n")"},
      {"\\t \\\" \\", R"("\\t \\\" \\")"},
      {"raw\ttab\rcr\x01\x7f é", "\"raw\ttab\rcr\x01\x7f é\""},
      {"${a} ${b{c}} $${d} }{", R"("${a} ${b{c}} $${d} }{")"},
      {"${a \"b\" \n}", R"("${a \"b\" \n}")"},
      {"${\n", "<<EOF\n${\nEOF\n"},
      {"${{}\nEOF\n", "<<EOFX\n${{}\nEOF\nEOFX\n"},
      {"${\nEOFXX\n EOFXXX\nEOFXa\n", "<<EOFXXX\n${\nEOFXX\n EOFXXX\nEOFXa\nEOFXXX\n"},
  };
  for (const auto& [text, form] : cases) {
    std::string out;
    appendText(out, text);
    EXPECT_EQ(out, form);
    // Both forms lex as STRING, and a heredoc's value includes the newline before its end marker.
    EXPECT_EQ(lexOne(out, STRING), text);
  }
}

// Texts that the lexer made from random quoted strings and heredocs, stitched from the pieces
// that trouble one form or the other, read back unchanged.
TEST(PrintText, EveryTextTheLexerMakesReadsBack) {
  const std::string_view pieces[] = {"$",  "{",    "}",   "${", "\"",   "\\",       "\\n", "\n",
                                     "\r", "\t",   "EOF", "X",  "EOFX", "<<",       "a",   "é",
                                     " ",  "\\\"", "\\{", "*/", "#",    "\xc2\x85", "\xff"};
  // The seed is fixed, so a failing text turns up again on the next run.
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 12);
  int heredocs = 0;
  int quoted = 0;
  for (int i = 0; i < 40000; ++i) {
    // Quoted strings, and heredocs whose marker lets lines start with "EOF" or "EOFX".
    const bool heredoc = i % 2;
    std::string source = heredoc ? "<<EOFXX\n" : "\"";
    for (int n = length(random); n > 0; --n)
      source += pieces[pick(random)];
    // The newline comes first so that the end marker starts a line of its own, whatever piece was
    // drawn last.
    source += heredoc ? "\nEOFXX\n" : "\"";
    tukLex l(source);
    tukSymType v;
    // Random pieces can spoil the source, and those draws are skipped. A piece that closes the
    // quotes early still leaves a usable first token, and what follows it is not looked at.
    if (l.Lex(&v) != STRING || l.err) continue;
    const std::string text(v.str);
    std::string written;
    appendText(written, text);
    EXPECT_EQ(lexOne(written, STRING), text) << Quote(source);
    // The conditional yields the counter itself, not a copy, so the increment reaches the right
    // one; a heredoc is known by its leading "<<".
    ++(written.front() == '<' ? heredocs : quoted);
  }
  // Without these floors the test could pass while nearly every draw was skipped or one form was
  // hardly ever written.
  EXPECT_GT(heredocs, 1000);
  EXPECT_GT(quoted, 1000);
}

TEST(PrintText, KeysAreIdentifiersWhereTheLexerReadsThemSo) {
  const std::pair<std::string_view, bool> cases[] = {
      {"port", true},
      {"foo-bar.baz_1", true},
      {"_x", true},
      {"é1", true},
      {"\u0663", true},
      {"True", true},
      {"nullx", true},
      {"a.", true},
      {"", false},
      {"true", false},
      {"false", false},
      {"null", false},
      {"1a", false},
      {"-a", false},
      {".a", false},
      {"a b", false},
      {"a=b", false},
      {"a\"", false},
      {"a#", false},
      {"a/b", false},
      {"\xef\xbb\xbf", false},
      {"a\xff", false},
      {"${x\n", false},
      {"\u00a0", false},
  };
  // Only the exact words true, false and null lose the bare form, so "True" and "nullx" keep it. A
  // digit, "-" or "." may follow the first character but not be it.
  for (const auto& [key, identifier] : cases) {
    std::string out;
    appendKey(out, key);
    if (identifier) {
      EXPECT_EQ(out, key);
      EXPECT_EQ(lexOne(out, IDENTIFIER), key);
    } else {
      EXPECT_NE(out, key);
      // For this key, which is not valid UTF-8, the test asks only that it is not written bare.
      if (key != "a\xff") {
        EXPECT_EQ(lexOne(out, STRING), key) << out;
      }
    }
  }
}

// Parses "x = written" and returns the bits of x, which must be a float.
std::uint64_t readFloatBits(std::string_view written) {
  const ParseResult r = Parse("x = " + std::string(written));
  if (r.err) {
    // The ASSERT macros need a function that returns void, so the failure is recorded here and 0
    // returned in place of the bits.
    ADD_FAILURE() << written << ": " << r.err->message;
    return 0;
  }
  const Object* x = r.root->Get("x");
  EXPECT_EQ(x->Type, ValueTypeFloat) << written;
  const double* v = std::get_if<double>(&x->Value);
  // Bits tell -0.0 from 0.0, which compare equal as doubles.
  return v ? std::bit_cast<std::uint64_t>(*v) : 0;
}

TEST(PrintText, FloatsReadBackWithAnExponentOnlyBeyondPlainRange) {
  constexpr double kMax = std::numeric_limits<double>::max();
  // Plain digits reach down to 1e-7 and stop short of 1e21. When the digits become an integer, the
  // exponent drops by the places the point moved: 1.2345678e300 moves seven, and 300 - 7 gives
  // 12345678e293.
  const std::pair<double, std::string_view> cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {0.1, "0.1"},
      {123.4568, "123.4568"},
      {1500, "1500.0"},
      {-2.5, "-2.5"},
      {1e-7, "0.0000001"},
      {-9.87654321e-7, "-0.000000987654321"},
      {9.87654321e20, "987654321000000000000.0"},
      {1e21, "1e21"},
      {1e-8, "1e-8"},
      {1e308, "1e308"},
      {-1e300, "-1e300"},
      {5e-324, "5e-324"},
      {2.5e-300, "2.5e-300"},
      {-1.234567e300, "-1.234567e300"},
      // Seven places after the point would be rounded to six: the digits become an integer.
      {1.2345678e300, "12345678e293"},
      {-1.2345678e-300, "-12345678e-307"},
      {kMax, "17976931348623157e292"},
      {-kMax, "-17976931348623157e292"},
      {std::numeric_limits<double>::min(), "22250738585072014e-324"},
  };
  for (const auto& [v, form] : cases) {
    std::string out;
    appendNumber(out, v);
    EXPECT_EQ(out, form);
    EXPECT_EQ(readFloatBits(out), std::bit_cast<std::uint64_t>(v)) << out;
  }
}

TEST(PrintText, EveryFiniteFloatReadsBackInAFewCharacters) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    // Random bits, unlike a uniform range of values, reach every exponent, subnormals included.
    // About one pattern in 2048 is an infinity or a NaN, which the next line skips.
    const double v = std::bit_cast<double>(std::uint64_t(random()));
    if (!std::isfinite(v)) continue;
    std::string out;
    appendNumber(out, v);
    // At most a sign, "0.", six zeros and 17 digits.
    EXPECT_LE(out.size(), 26u) << out;
    EXPECT_EQ(readFloatBits(out), std::bit_cast<std::uint64_t>(v)) << out;
  }
}

}  // namespace
}  // namespace tuk
