/*
 * Writes texts and keys, then lexes what was written, so that a form passes when the lexer gives
 * the same text back. Tables pin the form chosen for known troublesome texts, and a random run
 * tries mixtures that the tables do not hold. Both lean on one helper that demands a single token
 * and then the end.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "print_text.hpp"
#include "tuk/format.hpp"
#include "tuk/lexer.hpp"

namespace tuk {
namespace {

// Lexes written, which must be one token of the expected code followed by the end.
std::string lexOne(std::string_view written, int expected) {
  tukLex l(written);
  tukSymType v;
  EXPECT_EQ(l.Lex(&v), expected) << Quote(written);
  tukSymType end;
  // Code 0 is the end of the input: a form that closed too early would leave another token here.
  EXPECT_EQ(l.Lex(&end), 0) << Quote(written);
  EXPECT_FALSE(l.err) << Quote(written) << ": " << l.err->message;
  return std::string(v.str);
}

TEST(PrintText, ChoosesQuotesOrAHeredoc) {
  // In these cases an unclosed ${ before a newline leads to a heredoc, while a closed one stays in
  // quotes with its inner quotes and newline unescaped. The marker must differ from the lines of
  // the text: a line EOF gives EOFX, and a line EOFXX gives EOFXXX, where the indented EOFXXX does
  // not count.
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
    EXPECT_EQ(lexOne(out, STRING), text);
  }
}

// Texts that the lexer made from random quoted strings and heredocs, stitched from the pieces
// that trouble one form or the other, read back unchanged.
TEST(PrintText, EveryTextTheLexerMakesReadsBack) {
  const std::string_view pieces[] = {"$",  "{",    "}",   "${", "\"",   "\\",       "\\n", "\n",
                                     "\r", "\t",   "EOF", "X",  "EOFX", "<<",       "a",   "é",
                                     " ",  "\\\"", "\\{", "*/", "#",    "\xc2\x85", "\xff"};
  // The fixed seed lets a failing text turn up again on the next run.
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
    source += heredoc ? "\nEOFXX\n" : "\"";
    tukLex l(source);
    tukSymType v;
    // A source that does not lex as a string has no text to write back. A quote among the pieces
    // may end the string early, which still leaves a usable text.
    if (l.Lex(&v) != STRING || l.err) continue;
    const std::string text(v.str);
    std::string written;
    appendText(written, text);
    EXPECT_EQ(lexOne(written, STRING), text) << Quote(source);
    ++(written.front() == '<' ? heredocs : quoted);
  }
  // Guards against a run that skips nearly everything or reaches only one of the forms.
  EXPECT_GT(heredocs, 1000);
  EXPECT_GT(quoted, 1000);
}

TEST(PrintText, KeysAreIdentifiersWhereTheLexerReadsThemSo) {
  // Keywords count only in their exact case, so True stays bare and true does not. The digit
  // U+0663 may start an identifier, though 1 may not.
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
  for (const auto& [key, identifier] : cases) {
    std::string out;
    appendKey(out, key);
    if (identifier) {
      EXPECT_EQ(out, key);
      EXPECT_EQ(lexOne(out, IDENTIFIER), key);
    } else {
      EXPECT_NE(out, key);
      // This key is not valid UTF-8: it must not be written bare, but reading it back is not
      // checked.
      if (key != "a\xff") {
        EXPECT_EQ(lexOne(out, STRING), key) << out;
      }
    }
  }
}

}  // namespace
}  // namespace tuk
