// Cutting texts into pieces: tokens where the lexer finds them, and between them the white
// space and comments it passes over; the pieces of any bytes join back into them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "test_texts.hpp"
#include "tuk/format.hpp"
#include "tuk/lexer.hpp"
#include "tuk/lossless.hpp"

namespace tuk {
namespace {

using test::readFile;

using namespace std::string_literals;
using namespace std::string_view_literals;

// The pieces of a text, one a word: a letter for the kind and the quoted text (T token, B blank,
// N newline, L line comment, C block comment, Z code point 0, U unread); then "!" when the lexer
// recorded an error.
std::string describe(std::string_view text) {
  static constexpr char kLetters[] = "TBNLCZU";
  const Pieces cut = cutPieces(text);
  std::string out;
  for (const Piece& p : cut.pieces) {
    if (!out.empty()) out += ' ';
    out += kLetters[int(p.kind)];
    AppendQuoted(out, text.substr(p.begin, p.end - p.begin));
  }
  if (cut.err) out += " !";
  return out;
}

struct CutCase {
  std::string text;
  std::string pieces;
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << Quote(c.text);
}

class CutPieces : public testing::TestWithParam<CutCase> {};

TEST_P(CutPieces, WhereTheLexerCuts) {
  EXPECT_EQ(describe(GetParam().text), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CutPieces,
    testing::Values(
        CutCase{"", ""},
        CutCase{"a = 1 # one \n", R"(T"a" B" " T"=" B" " T"1" B" " L"# one " N"\n")"},
        CutCase{"a\r\n\tb", R"(T"a" B"\r" N"\n" B"\t" T"b")"},
        CutCase{"a\u00a0\u2028b", R"(T"a" B"\u00a0\u2028" T"b")"},
        // A comma's reader looks past the white space after it, which is still a piece.
        CutCase{"[1,  \n]", R"(T"[" T"1" T"," B"  " N"\n" T"]")"},
        CutCase{"[1, /**/]", R"(T"[" T"1" T"," B" " C"/**/" T"]")"},
        // Comments of each kind; block comments end at the first "*/", and a "/*" inside one
        // swallows its "*".
        CutCase{"// a\n/* b\n c */x", R"(L"// a" N"\n" C"/* b\n c */" T"x")"},
        CutCase{"/* a /*/ b */x", R"(C"/* a /*/ b */" T"x")"}, CutCase{"#", R"(L"#")"},
        // Exponents: "e+" is one token, a bare "e" another; comments may stand between a
        // number and its exponent, but not white space.
        CutCase{"1e+5 1.5E-2 1e3", R"(T"1" T"e+" T"5" B" " T"1.5" T"E-" T"2" B" " T"1" T"e" T"3")"},
        CutCase{"1#c\ne5", R"(T"1" L"#c" N"\n" T"e" T"5")"},
        CutCase{"- -5", R"(T"-" B" " T"-" T"5")"},
        // A heredoc runs to the code point after its end marker, which it consumes.
        CutCase{"x = <<A\n v\nA y", R"(T"x" B" " T"=" B" " T"<<A\n v\nA " T"y")"},
        CutCase{"x = <<A\r\nv\r\nA\r\n", R"(T"x" B" " T"=" B" " T"<<A\r\nv\r\nA\r\n")"},
        CutCase{"s = \"a\\\"b ${c \"d\"}\"", R"(T"s" B" " T"=" B" " T"\"a\\\"b ${c \"d\"}\"")"},
        // A code point 0 that ends an identifier, a number or a line comment is passed over;
        // one where a token would begin ends the token stream.
        CutCase{"a\0b 1\0e2"s, R"(T"a" Z"\x00" T"b" B" " T"1" Z"\x00" T"e" T"2")"},
        CutCase{"#c\0a"s, R"(L"#c" Z"\x00" T"a")"}, CutCase{"a \0 b"s, R"(T"a" B" " U"\x00 b")"},
        // Where the lexer records an error, the rest is unread.
        CutCase{"a !", R"(T"a" B" " U"!" !)"}, CutCase{"a /x", R"(T"a" B" " U"/x" !)"},
        CutCase{"a /* b", R"(T"a" B" " U"/* b" !)"},
        CutCase{"a = \"b\n", R"(T"a" B" " T"=" B" " U"\"b\n" !)"},
        CutCase{"\xff", R"(U"\xff" !)"}));

// The pieces follow one another and join into the text, each piece holds what its kind says,
// and the tokens are those the lexer gives, in order.
void expectLossless(std::string_view text) {
  SCOPED_TRACE(Quote(text));
  const Pieces cut = cutPieces(text);
  tukLex lex(text);
  std::size_t at = 0;
  for (const Piece& p : cut.pieces) {
    ASSERT_EQ(p.begin, at);
    ASSERT_LT(p.begin, p.end);
    at = p.end;
    const std::string_view s = text.substr(p.begin, p.end - p.begin);
    switch (p.kind) {
      case PieceKind::Token: {
        tukSymType value;
        EXPECT_EQ(p.code, lex.Lex(&value)) << Quote(s);
        break;
      }
      case PieceKind::Newline:
        EXPECT_EQ(s, "\n");
        break;
      case PieceKind::Nul:
        EXPECT_EQ(s, "\0"s);
        break;
      case PieceKind::LineComment:
        EXPECT_TRUE(s.starts_with('#') || s.starts_with("//")) << Quote(s);
        EXPECT_EQ(s.find('\n'), std::string_view::npos) << Quote(s);
        break;
      case PieceKind::BlockComment:
        EXPECT_TRUE(s.starts_with("/*") && s.ends_with("*/") && s.size() >= 4) << Quote(s);
        break;
      case PieceKind::Blank:
        EXPECT_EQ(s.find_first_not_of(" \t\r\v\f\xc2\x85\xa0\xe2\x80\xa8"), std::string::npos)
            << Quote(s);
        break;
      case PieceKind::Unread:
        EXPECT_EQ(&p, &cut.pieces.back());
        break;
    }
  }
  EXPECT_EQ(at, text.size());
  tukSymType value;
  EXPECT_EQ(lex.Lex(&value), 0);
  EXPECT_EQ(bool(cut.err), bool(lex.err));
}

TEST(Lossless, ExamplesFixturesAndInputs) {
  const std::filesystem::path root = TUK_SOURCE_DIR;
  int files = 0;
  for (const char* folder : {"examples", "checks/test-fixtures", "tests/cli/inputs"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".tuk") continue;
      expectLossless(readFile(entry.path()));
      ++files;
    }
  }
  EXPECT_GT(files, 0);
}

TEST(Lossless, RandomTexts) {
  static constexpr std::string_view kPieces[] = {
      "a",           "é",     "1",    "0.5", "e",    "E",        "-",
      "+",           ".",     ",",    "=",   "{",    "}",        "[",
      "]",           "\"",    "\\",   "${",  "<<",   "EOF",      " ",
      "\t",          "\r",    "\n",   "#",   "//",   "/*",       "*/",
      "/",           "*",     "\0"sv, "!",   "\xff", "\xc2\xa0", "\xe2\x80\xa8",
      "<<A\nx\nA\n", "\"s\"", "true", "null"};
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int n = std::uniform_int_distribution<int>(0, 24)(random); n > 0; --n)
      text +=
          kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(random)];
    expectLossless(text);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace tuk
