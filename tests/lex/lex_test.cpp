#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "text/number.hpp"
#include "tuk/format.hpp"
#include "tuk/lexer.hpp"

namespace tuk {
namespace {

// The whole token stream of a text, one token a word: NAME, or NAME(value) for tokens that
// carry one; then "0", and " ! message" when the lexer recorded an error.
std::string lexAll(std::string_view text) {
  tukLex l(text);
  std::string out;
  for (int i = 0; i < 1000; ++i) {
    tukSymType v;
    const int code = l.Lex(&v);
    if (code == 0) break;
    out += tukTokenName(code);
    const std::size_t end = out.size();
    out += '(';
    if (AppendTokenValue(out, code, v)) {
      out += ')';
    } else {
      out.resize(end);
    }
    out += ' ';
  }
  out += '0';
  if (l.err) out += " ! " + l.err->message;
  return out;
}

struct LexCase {
  std::string text;
  std::string tokens;
};

void PrintTo(const LexCase& c, std::ostream* os) {
  *os << Quote(c.text);
}

class LexTokens : public testing::TestWithParam<LexCase> {};

TEST_P(LexTokens, StreamValuesAndErrors) {
  EXPECT_EQ(lexAll(GetParam().text), GetParam().tokens) << "text: " << Quote(GetParam().text);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Reading, LexTokens,
    testing::Values(
        LexCase{"", "0"}, LexCase{" \t\r\n\v\f\u0085\u00a0", "0"},
        LexCase{"!", "0 ! Line 1, column 0: Invalid identifier"},
        LexCase{"a !", "IDENTIFIER(\"a\") 0 ! Line 1, column 2: Invalid identifier"},
        LexCase{"a\n!", "IDENTIFIER(\"a\") 0 ! Line 2, column 0: Invalid identifier"},
        LexCase{"a = 1\n\nb = !",
                "IDENTIFIER(\"a\") EQUAL NUMBER(1) IDENTIFIER(\"b\") EQUAL 0 ! Line 3, column 4: "
                "Invalid identifier"},
        LexCase{"é !", "IDENTIFIER(\"é\") 0 ! Line 1, column 2: Invalid identifier"},
        LexCase{"\t!", "0 ! Line 1, column 1: Invalid identifier"},
        LexCase{"\xef\xbb\xbf"
                "a",
                "0 ! Line 1, column 0: Invalid identifier"},
        LexCase{"\xff", "0 ! Line 1, column 0: Invalid identifier"},
        LexCase{"a\r\n\xff", "IDENTIFIER(\"a\") 0 ! Line 2, column 0: Invalid identifier"},
        LexCase{"\"\xff\xc3\"", "STRING(\"\uFFFD\uFFFD\") 0"},
        LexCase{"\"\xe2\x82\"", "STRING(\"\uFFFD\uFFFD\") 0"},
        LexCase{"a \0b"s, "IDENTIFIER(\"a\") 0"},
        LexCase{"a\0b"s, "IDENTIFIER(\"a\") IDENTIFIER(\"b\") 0"}));

INSTANTIATE_TEST_SUITE_P(
    Identifiers, LexTokens,
    testing::Values(LexCase{"foo-bar.baz_1 = true",
                            "IDENTIFIER(\"foo-bar.baz_1\") EQUAL BOOL(true) 0"},
                    LexCase{"_x é1 ٣ True nullx",
                            "IDENTIFIER(\"_x\") IDENTIFIER(\"é1\") IDENTIFIER(\"٣\") "
                            "IDENTIFIER(\"True\") IDENTIFIER(\"nullx\") 0"},
                    LexCase{"null false", "NULL(\"null\") BOOL(false) 0"},
                    LexCase{"a+", "IDENTIFIER(\"a\") 0 ! Line 1, column 1: Invalid identifier"}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, LexTokens,
    testing::Values(
        LexCase{"42 010 0 00", "NUMBER(42) NUMBER(8) NUMBER(0) NUMBER(0) 0"},
        LexCase{"08", "0 ! Line 1, column 2: Expected number: \"08\" is malformed"},
        LexCase{"9223372036854775807", "NUMBER(9223372036854775807) 0"},
        LexCase{"9223372036854775808",
                "0 ! Line 1, column 19: Expected number: \"9223372036854775808\" is out of range"},
        LexCase{"1.5 1. 1.5.2", "FLOAT(1.5) FLOAT(1) FLOAT(1.5) PERIOD NUMBER(2) 0"},
        LexCase{".5 -5 0x1F", "PERIOD NUMBER(5) MINUS NUMBER(5) NUMBER(0) IDENTIFIER(\"x1F\") 0"},
        LexCase{std::string("1") + std::string(400, '0') + ".5",
                "0 ! Line 1, column 403: Expected float: \"1" + std::string(23, '0') + "..." +
                    std::string(22, '0') + ".5\" (403 bytes) is out of range"},
        LexCase{std::string("0.") + std::string(400, '0') + "1", "FLOAT(0) 0"},
        LexCase{"1e5 1e+5", "NUMBER(1) EPLUS NUMBER(5) NUMBER(1) EPLUS NUMBER(5) 0"},
        LexCase{"1E-5 1.5e3", "NUMBER(1) EMINUS NUMBER(5) FLOAT(1.5) EPLUS NUMBER(3) 0"},
        LexCase{"1.e5", "FLOAT(1) EPLUS NUMBER(5) 0"},
        LexCase{"1 e5", "NUMBER(1) IDENTIFIER(\"e5\") 0"},
        LexCase{"1\ne5", "NUMBER(1) IDENTIFIER(\"e5\") 0"},
        LexCase{"1 #c\ne5", "NUMBER(1) IDENTIFIER(\"e5\") 0"},
        LexCase{"1#c\ne5", "NUMBER(1) EPLUS NUMBER(5) 0"},
        LexCase{"1/*c*/e5", "NUMBER(1) EPLUS NUMBER(5) 0"},
        LexCase{"1e 1ee", "NUMBER(1) EPLUS NUMBER(1) EPLUS EPLUS 0"},
        LexCase{"1ex 1else",
                "NUMBER(1) EPLUS IDENTIFIER(\"x\") NUMBER(1) EPLUS "
                "IDENTIFIER(\"lse\") 0"}));

// The parts one after the other (appended, since g++ 12 at -O3 takes "literal" + std::string
// for an overlapping copy).
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts)
    out += part;
  return out;
}

// A token is quoted whole up to 64 bytes; a longer one by 24 bytes at each end and its length.
INSTANTIATE_TEST_SUITE_P(
    LongNumbers, LexTokens,
    testing::Values(
        LexCase{std::string(64, '9'), joined({"0 ! Line 1, column 64: Expected number: \"",
                                              std::string(64, '9'), "\" is out of range"})},
        LexCase{std::string(65, '9'),
                joined({"0 ! Line 1, column 65: Expected number: \"", std::string(24, '9'), "...",
                        std::string(24, '9'), "\" (65 bytes) is out of range"})},
        LexCase{joined({"0", std::string(1'000'000, '8')}),
                joined({"0 ! Line 1, column 1000001: Expected number: \"0", std::string(23, '8'),
                        "...", std::string(24, '8'), "\" (1000001 bytes) is malformed"})}));

TEST(Lexer, ALongTokenIsNotCutInsideACodePoint) {
  // The lexer's numbers are ASCII, but the conversions quote any text.
  std::string text = "x";
  for (int i = 0; i < 40; ++i)
    text += "é";
  text += "y";
  std::int64_t n = 0;
  std::string failure;
  ASSERT_FALSE(number::toInt(text, n, failure));
  std::string eleven;
  for (int i = 0; i < 11; ++i)
    eleven += "é";
  EXPECT_EQ(failure, "\"x" + eleven + "..." + eleven + "y\" (82 bytes) is malformed");
}

INSTANTIATE_TEST_SUITE_P(
    Commas, LexTokens,
    testing::Values(LexCase{"[1, 2]", "LEFTBRACKET NUMBER(1) COMMA NUMBER(2) RIGHTBRACKET 0"},
                    LexCase{"[1,]", "LEFTBRACKET NUMBER(1) COMMAEND RIGHTBRACKET 0"},
                    LexCase{"[1,\n  ]", "LEFTBRACKET NUMBER(1) COMMAEND RIGHTBRACKET 0"},
                    LexCase{"[1, # c\n]", "LEFTBRACKET NUMBER(1) COMMA RIGHTBRACKET 0"},
                    LexCase{"[1,", "LEFTBRACKET NUMBER(1) COMMA 0"}));

INSTANTIATE_TEST_SUITE_P(
    Comments, LexTokens,
    testing::Values(
        LexCase{"# a\nb", "IDENTIFIER(\"b\") 0"}, LexCase{"// a\nb", "IDENTIFIER(\"b\") 0"},
        LexCase{"/* a */b", "IDENTIFIER(\"b\") 0"}, LexCase{"/**/b", "IDENTIFIER(\"b\") 0"},
        LexCase{"/* a **/ b", "IDENTIFIER(\"b\") 0"},
        LexCase{"/* a /* b */ c */d",
                "IDENTIFIER(\"c\") 0 ! Line 1, column 15: Invalid identifier"},
        LexCase{"/* a /*/ b */x", "IDENTIFIER(\"x\") 0"}, LexCase{"# only", "0"},
        LexCase{"/* a", "0 ! Line 1, column 4: end of multi-line comment expected, got EOF"},
        LexCase{"/*\n*", "0 ! Line 2, column 1: end of multi-line comment expected, got EOF"},
        LexCase{"/x", "0 ! Line 1, column 1: comment expected, got 'x'"},
        LexCase{"a/b", "IDENTIFIER(\"a\") 0 ! Line 1, column 2: comment expected, got 'b'"},
        LexCase{"/é", "0 ! Line 1, column 1: comment expected, got 'é'"},
        LexCase{
            "a = 1 /",
            "IDENTIFIER(\"a\") EQUAL NUMBER(1) 0 ! Line 1, column 7: comment expected, got '\0'"s}));

INSTANTIATE_TEST_SUITE_P(
    Strings, LexTokens,
    testing::Values(
        LexCase{R"("a\"b")", R"(STRING("a\"b") 0)"}, LexCase{R"("a\\b")", R"(STRING("a\\b") 0)"},
        LexCase{R"("a\nb")", R"(STRING("a\nb") 0)"}, LexCase{R"("a\tb")", R"(STRING("a\\tb") 0)"},
        LexCase{R"("${var.foo}")", R"(STRING("${var.foo}") 0)"},
        LexCase{R"("${a "b" }")", R"(STRING("${a \"b\" }") 0)"},
        LexCase{R"("${a{b}c}" x)", R"(STRING("${a{b}c}") IDENTIFIER("x") 0)"},
        LexCase{R"("a}" "$${a}" "\${a}")", R"(STRING("a}") STRING("$${a}") STRING("\\${a}") 0)"},
        LexCase{R"("${\"}" x)", R"(STRING("${\"}") IDENTIFIER("x") 0)"},
        LexCase{R"("" "é€😀")", R"(STRING("") STRING("é€😀") 0)"},
        LexCase{"x = \"\n\"",
                "IDENTIFIER(\"x\") EQUAL 0 ! Line 2, column 0: Newline before string closed"},
        LexCase{"\"${a\nb}\"", "0 ! Line 2, column 0: Newline before string closed"},
        // A text cut inside a string is an error, not a string of what was read.
        LexCase{"\"abc", "0 ! Line 1, column 4: End of text before string closed"},
        LexCase{"\"\\", "0 ! Line 1, column 2: End of text before string closed"},
        LexCase{"\"a\0b\""s, "0 ! Line 1, column 3: End of text before string closed"}));

INSTANTIATE_TEST_SUITE_P(
    Heredocs, LexTokens,
    testing::Values(
        LexCase{"<<EOF\nhello\nworld\nEOF\n", "STRING(\"hello\\nworld\\n\") 0"},
        LexCase{"<<EOF\nEOF", "STRING(\"\") 0"},
        LexCase{"<<EOF\n  EOF\nEOF\n", "STRING(\"  EOF\\n\") 0"},
        LexCase{"<<EOF\nEO\nEOF\n", "STRING(\"EO\\n\") 0"},
        LexCase{"<<EOF\nhello\nEOFX = 1", "STRING(\"hello\\n\") EQUAL NUMBER(1) 0"},
        LexCase{"<<EOF\r\nhi\r\nEOF\r\n", "STRING(\"hi\\r\\n\") 0"},
        LexCase{"<<ÉT\nx\nÉT\n", "STRING(\"x\\n\") 0"},
        LexCase{"<<M\n\xff\xfe\nM\n", "STRING(\"\uFFFD\uFFFD\\n\") 0"},
        LexCase{"<<EOF\na \"${\\n\nEOF", "STRING(\"a \\\"${\\\\n\\n\") 0"},
        LexCase{"<<EOF\nhello\n", "0 ! Line 3, column 0: End of text before heredoc closed"},
        LexCase{"<<EOF", "0 ! Line 1, column 5: End of text before heredoc closed"},
        LexCase{"<<\nx", "0 ! Line 2, column 0: Heredoc must have a marker, e.g. <<FOO"},
        LexCase{"<EOF", "0 ! Line 1, column 2: Heredoc must start with <<"},
        LexCase{"a = <\n",
                "IDENTIFIER(\"a\") EQUAL 0 ! Line 2, column 0: Heredoc must start with <<"}));

TEST(Lexer, ValueRecordKeepsFieldsOfEarlierTokens) {
  tukLex l("a 5 true");
  tukSymType v;
  EXPECT_EQ(l.Lex(&v), IDENTIFIER);
  EXPECT_EQ(l.Lex(&v), NUMBER);
  EXPECT_EQ(v.str, "a");
  EXPECT_EQ(v.num, 5);
  EXPECT_EQ(l.Lex(&v), BOOL);
  EXPECT_EQ(v.str, "true");
  EXPECT_EQ(v.num, 5);
}

TEST(Lexer, PositionsAfterReadingAndBackingUp) {
  tukLex l("");
  EXPECT_EQ(l.next(), 0U);
  EXPECT_EQ(l.line, 0);
  EXPECT_EQ(l.col, 0);

  tukLex m("é\n\t");
  EXPECT_EQ(m.next(), U'é');
  EXPECT_EQ(m.pos, 2);
  EXPECT_EQ(m.col, 1);
  EXPECT_EQ(m.next(), U'\n');
  EXPECT_EQ(m.line, 2);
  EXPECT_EQ(m.col, 0);
  m.backup();
  EXPECT_EQ(m.line, 1);
  EXPECT_EQ(m.col, 1);
  EXPECT_EQ(m.pos, 2);
  EXPECT_EQ(m.peek(), U'\n');
  EXPECT_EQ(m.pos, 2);
  EXPECT_EQ(m.next(), U'\n');
  EXPECT_EQ(m.next(), U'\t');
  EXPECT_EQ(m.col, 1);
  EXPECT_EQ(m.next(), 0U);
  EXPECT_EQ(m.width, 0);
  m.backup();  // after the end: nothing changes
  EXPECT_EQ(m.pos, 4);
  EXPECT_EQ(m.col, 1);
}

TEST(Lexer, ErrorReplacesTheRecordedOneWithoutMoving) {
  tukLex l("!");
  tukSymType v;
  EXPECT_EQ(l.Lex(&v), 0);
  l.Error("syntax error");
  ASSERT_TRUE(l.err);
  EXPECT_EQ(l.err->message, "Line 1, column 0: syntax error");
  EXPECT_EQ(l.err->line, 1);
  EXPECT_EQ(l.err->column, 0);
  EXPECT_EQ(l.Lex(&v), IDENTIFIER - IDENTIFIER);  // the "!" still starts no token
}

TEST(Lexer, EndOfTextKeepsAnsweringZero) {
  tukLex l("a");
  tukSymType v;
  EXPECT_EQ(l.Lex(&v), IDENTIFIER);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(l.Lex(&v), 0);
  EXPECT_FALSE(l.err);
}

TEST(Lexer, NoTextYieldsNewline) {
  for (std::string_view text : {"\n", "a\nb", "[1,\n2]", "\"a\\n\"", "<<E\n\nE\n"}) {
    tukLex l(text);
    tukSymType v;
    for (int code; (code = l.Lex(&v)) != 0;)
      EXPECT_NE(code, NEWLINE);
  }
}

TEST(Lexer, HugeTextsLexInOnePass) {
  std::string text =
      "k = \"" + std::string(1 << 20, 'x') + "\"\n<<M\n" + std::string(1 << 20, 'y') + "\nM\n";
  tukLex l(text);
  tukSymType v;
  EXPECT_EQ(l.Lex(&v), IDENTIFIER);
  EXPECT_EQ(l.Lex(&v), EQUAL);
  EXPECT_EQ(l.Lex(&v), STRING);
  EXPECT_EQ(v.str.size(), std::size_t{1} << 20);
  EXPECT_EQ(l.Lex(&v), STRING);
  EXPECT_EQ(v.str.size(), (std::size_t{1} << 20) + 1);
  EXPECT_EQ(l.Lex(&v), 0);
}

}  // namespace
}  // namespace tuk
