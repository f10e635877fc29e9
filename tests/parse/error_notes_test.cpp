#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parse/engine.hpp"
#include "parse/expected_tokens.hpp"
#include "parse/grammar.hpp"
#include "parse/syntax_notes.hpp"
#include "parse/token_window.hpp"
#include "tuk/arena.hpp"
#include "tuk/lexer.hpp"
#include "tuk/parse.hpp"

namespace tuk {
namespace {

// An error and its notes, each as "line:column message".
std::vector<std::string> explained(std::string_view text) {
  const ParseResult parsed = Parse(text);
  if (!parsed.err) return {"parsed"};
  std::vector<std::string> out{parsed.err->message};
  for (const Error::Note& n : parsed.err->notes)
    out.push_back(std::to_string(n.line) + ":" + std::to_string(n.column) + " " + n.message);
  return out;
}

using Lines = std::vector<std::string>;

TEST(ErrorNotes, ExplainWhatWentWrongWithoutChangingTheError) {
  const struct {
    std::string_view text;
    Lines error;
  } cases[] = {
      // The lexer's own error, which ended the text early, at its own place.
      // An unclosed string or heredoc, also where it opens.
      {"a = \"abc\nb = 2\n",
       {"Line 2, column 0: syntax error", "2:0 Newline before string closed",
        "1:5 this string is not closed on its line"}},
      {"a = [\"x\", \"y",
       {"Line 1, column 12: syntax error", "1:12 End of text before string closed",
        "1:11 this string is never closed"}},
      {"a = <<EOF\nxx\n",
       {"Line 3, column 0: syntax error", "3:0 End of text before heredoc closed",
        "1:5 this heredoc is never closed"}},
      {"x = 1\n\"abc = 2\n",
       {"Line 3, column 0: Newline before string closed",
        "2:1 this string is not closed on its line"}},
      {"a = 08\n",
       {"Line 1, column 6: syntax error", "1:6 Expected number: \"08\" is malformed",
        "1:5 a number that starts with 0 is octal, which has no digit 8 or 9: write 8 for the "
        "decimal number"}},
      {"a = 1e99999\nb = 2 ]",
       {"Line 2, column 7: syntax error", "1:11 Expected float: \"1e99999\" is out of range"}},
      // A bracket left open when the text ends, or when the other kind of bracket closes.
      {"service \"web\" {\n  port = 80\n  tls {\n    cert = \"x\"\n",
       {"Line 5, column 0: syntax error", "3:7 this \"{\" is never closed",
        "5:0 expected a key, a string or \"}\"; found the end of the text"}},
      {"a = [1, 2}",
       {"Line 1, column 10: syntax error", "1:5 this \"[\" is never closed",
        "1:10 expected \",\" or \"]\"; found \"}\""}},
      {"x { y = [1, 2,\n",
       {"Line 2, column 0: syntax error", "1:9 this \"[\" is never closed",
        "2:0 expected a string, a number, \"-\", a boolean or null; found the end of the text"}},
      // What the parser would have taken, also where a default reduction hid it.
      // The expectation points at the start of what was found.
      {"hosts = [\n  \"a\"\n  \"b.internal\",\n]",
       {"Line 3, column 14: syntax error", "3:3 expected \",\" or \"]\"; found a string"}},
      {"a b = 1",
       {"Line 1, column 5: syntax error", "1:5 expected \"{\", a key or a string; found \"=\""}},
      {"= 1",
       {"Line 1, column 1: syntax error",
        "1:1 expected a key, a string or the end of the text; found \"=\""}},
      {"a = b",
       {"Line 1, column 5: syntax error",
        "1:5 expected \"{\", \"[\", a string, a number, \"-\", a boolean or null; found \"b\"",
        "1:5 strings are quoted: write \"b\""}},
      {"a = [ {} ]",
       {"Line 1, column 7: syntax error",
        "1:7 expected a string, a number, \"-\", a boolean, null or \"]\"; found \"{\"",
        "1:7 lists hold values; use a repeated block"}},
      {"a = {\n b = 1\n}}",
       {"Line 3, column 2: syntax error",
        "3:2 expected a key, a string or the end of the text; found \"}\""}},
      {"a = 1.5.2",
       {"Line 1, column 8: syntax error",
        "1:8 expected a key, a string or the end of the text; found \".\""}},
      // Errors that are not syntax errors stand alone.
      {"a = 1 /* open", {"Line 1, column 13: end of multi-line comment expected, got EOF"}},
      {"a = 1e400", {"Line 1, column 9: Expected float: \"1e400\" is out of range"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(explained(c.text), c.error) << c.text;
}

// A key found is named as messages name a token: whole up to 64 bytes, else by its ends and
// its length; and so is it where the help quotes it.
TEST(ErrorNotes, ALongKeyFoundIsCutAsMessagesCutAToken) {
  const struct {
    std::string key;
    std::string named;
  } cases[] = {
      {std::string(64, 'k'), '"' + std::string(64, 'k') + '"'},
      {std::string(100'000, 'k'),
       '"' + std::string(24, 'k') + "..." + std::string(24, 'k') + "\" (100000 bytes)"},
  };
  for (const auto& c : cases) {
    const Lines got = explained("a = " + c.key);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[1].ends_with("; found " + c.named)) << got[1].substr(0, 100);
    EXPECT_TRUE(got[2].ends_with("strings are quoted: write " + c.named)) << got[2].substr(0, 100);
  }
}

TEST(ErrorNotes, DeepTextsAreExplainedWithoutDeepRecursion) {
  // 200,000 open brackets: the notes replay the parse over the text, with a stack of its own.
  std::string text;
  for (int i = 0; i < 200000; ++i)
    text += "k{";
  text += "b = [1";
  const Lines got = explained(text);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1], "1:400005 this \"[\" is never closed");
  EXPECT_EQ(got[2], "1:400006 expected \",\" or \"]\"; found the end of the text");
}

TEST(ErrorNotes, PlacesBeyondTheLinesANodeKeeps) {
  // Reaching line 2^32 + 5 takes a text of 4 GiB; a lexer set on that line reads as if it had
  // read them. The notes point at the same line as the error, where a node's place would stop
  // at 2^32 - 1.
  constexpr std::int64_t kLine = 4'294'967'301;
  for (const std::string_view text : {"a { b = 1", "a = [1, 2", "a = \"x"}) {
    SCOPED_TRACE(text);
    Arena arena;
    tukLex lex(text, &arena);
    lex.line = kLine;
    Object* root = nullptr;
    tukGrammar grammar(arena, lex, root, text);
    tukParserImpl parser(grammar);
    ASSERT_EQ(parser.Parse(lex), 1);
    ASSERT_TRUE(lex.err);
    EXPECT_EQ(lex.err->line, kLine);
    EXPECT_EQ(parser.LastTokenAt().line, kLine);
    ASSERT_TRUE(parser.SyntaxError());
    Error error = *lex.err;
    const tukSyntaxError& syntax = *parser.SyntaxError();
    addSyntaxNotes(error, syntax, ExpectedTokens(text, syntax.tokensRead, syntax.state),
                   tokensAround(text, syntax.tokensRead));
    ASSERT_FALSE(error.notes.empty());
    for (const Error::Note& note : error.notes)
      EXPECT_EQ(note.line, kLine) << note.message;
  }
}

}  // namespace
}  // namespace tuk
