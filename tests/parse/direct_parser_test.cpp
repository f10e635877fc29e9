/*
 * Holds the direct parser to the grammar tables, which serve as the reference. Each text, from
 * fixed lists or from seeded random generators, goes through expectSameAsTables(), which parses it
 * with the tables, with the direct parser and with Parse, and compares acceptance, trees and
 * errors. The tests check agreement, so the same helper serves valid and broken texts alike.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "parse/direct_parser.hpp"
#include "parse/table_parse.hpp"
#include "parse/tree_builder.hpp"
#include "same_tree.hpp"
#include "tuk/arena.hpp"
#include "tuk/lexer.hpp"
#include "tuk/parse.hpp"

namespace tuk {
namespace {

// An error with its notes, as one text to compare and show.
std::string describe(const Error& e) {
  // One note gives, for example, "message @3:1 | note @1:9", so a wrong position shows up as
  // plainly as a wrong wording.
  std::string out = e.message + " @" + std::to_string(e.line) + ":" + std::to_string(e.column);
  for (const Error::Note& n : e.notes)
    out += " | " + n.message + " @" + std::to_string(n.line) + ":" + std::to_string(n.column);
  return out;
}

// The direct parser takes exactly the texts that the tables accept and builds the same tree;
// Parse, which tries it first, gives what the tables give, errors and notes included.
void expectSameAsTables(const std::string& text) {
  SCOPED_TRACE(text);
  const ParseResult tables = ParseWithTables(text);
  // The lexer and the builder both work with this arena, so it is declared before them and
  // destroyed after them.
  Arena arena;
  tukLex lex(text, &arena);
  TreeBuilder build(arena, text);
  const Object* direct = directParse(lex, build);
  // A tree alone does not count as success: the lexer may have recorded an error on the way.
  const bool taken = direct && !lex.err;
  // Stops here on a disagreement, since the comparison below needs a tree from both sides.
  ASSERT_EQ(taken, !tables.err);
  if (taken) {
    EXPECT_TRUE(test::sameTree(direct, tables.root.get()));
  }

  const ParseResult parsed = Parse(text);
  ASSERT_EQ(bool(parsed.err), bool(tables.err));
  if (parsed.err) {
    EXPECT_EQ(describe(*parsed.err), describe(*tables.err));
  } else {
    EXPECT_TRUE(test::sameTree(parsed.root.get(), tables.root.get()));
  }
}

TEST(DirectParser, BuildsWhatTheTablesBuild) {
  // Among the numbers, 7e-400 is too small for a double and 0e999999 is zero despite its huge
  // exponent; the overflowing 1e999 is in the next test.
  for (const char* text : {
           "",
           "# only a comment\n",
           "a = 1\nb = -2\nc = - - 3\nd = 1.5\ne = -0.0\nf = 0755\n",
           "a = 1e3\nb = 1.5E-2\nc = -2e+2\nd = - 1.25e0\ne = 0e999999\nf = 7e-400\n",
           "a = \"x\"\nb = \"esc\\\"aped\"\nc = true\nd = false\ne = null\n",
           "a = <<EOT\nline\nEOT\n",
           "\"quoted key\" = 1\n\"\" = 2\n",
           "a = []\nb = [1]\nc = [1, 2,]\nd = [1,\n  -2.5e1, \"s\", true, null,\n]\n",
           "a = {}\nb = { c = 1 }\nb { d = 2 }\n",
           "service \"web\" \"canary\" { port = 80 }\nservice \"db\" { port = 5432 }\n",
           "a b c d {}\n",
           "x = 1\nx = 2\ny { x = 1 x = 2 }\nx = 3\n",
           "a{b{c{d{e=1}}}}",
           "list = [1, # a comment\n 2]\n",
       }) {
    expectSameAsTables(text);
  }
}

TEST(DirectParser, LeavesErrorsToTheTables) {
  for (const char* text : {
           "a = 1, b = 2",
           "a = 1 }",
           "a = {",
           "a = [1, 2",
           "a = [1,,]",
           "a = [,]",
           "a = [[1]]",
           "a = [{}]",
           "a = -",
           "a = - x",
           "a = 1e",
           "a = 1e+",
           "a = 1e999",
           "a = -1.5e400",
           "a b",
           "a b = 1",
           "a = b",
           "= 1",
           "{}",
           "a = \"open",
           "a = 0x1F\n",
           "a = 08\n",
           "a = <<X\nno end",
           "a = 1 /x",
           "hosts = [1, 2,\nx = 3\n",
           "a { b = 1 ] }",
           "a = +5",
       }) {
    expectSameAsTables(text);
  }
}

// Texts made of pieces that are mostly tokens, most of them wrong, with a seed fixed so that a
// failure comes back.
TEST(DirectParser, AgreesWithTheTablesOnRandomTexts) {
  // Pieces are joined with nothing between them, so they also form new tokens: "1", "e-" and "3"
  // make 1e-3, and "1" before "0755" makes 10755.
  const std::vector<std::string> pieces = {"a",
                                           "\"k\"",
                                           " = ",
                                           "=",
                                           "{",
                                           "}",
                                           "[",
                                           "]",
                                           ",",
                                           ", ",
                                           "-",
                                           "1",
                                           "0755",
                                           "2.5",
                                           "e",
                                           "E+",
                                           "e-",
                                           "3",
                                           "true",
                                           "null",
                                           " ",
                                           "\n",
                                           "# c\n",
                                           "/* b */",
                                           "<<X\nv\nX\n",
                                           "\"s\"",
                                           "a = 1\n",
                                           "b = [1, 2]\n",
                                           "c { d = 1 }\n",
                                           "x y {",
                                           "é",
                                           "\t",
                                           "1.",
                                           "0x",
                                           "\"\\n\"",
                                           ",]"};
  // The engine's numbers are the same everywhere, but the distributions may map them differently
  // in another standard library, which then yields other texts.
  std::mt19937 rng(17);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(1, 24);
  for (int i = 0; i < 10000; ++i) {
    std::string text;
    for (int n = length(rng); n > 0; --n)
      text += pieces[piece(rng)];
    expectSameAsTables(text);
    // An ASSERT in the helper leaves only the helper, so the loop has to stop itself after the
    // first failing text.
    if (HasFailure()) return;
  }
}

// A text of the language with random entries: assignments of every kind of value, bodies and
// sections nested a few deep, repeated keys. Each piece is one of several spellings.
std::string validText(std::mt19937& rng) {
  auto pick = [&rng](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
  };
  const std::vector<std::string> keys = {"a", "b", "port", "\"q k\"", "x.y", "é"};
  // The heredoc brings its own final newline, so whatever is appended next starts on the line
  // after the closing marker.
  const std::vector<std::string> scalars = {
      "1",    "-7",          "0",      "0755",     "2.5",
      "-0.0", "1e3",         "2.5E-3", "-1e+2",    "9223372036854775807",
      "- -4", "1.0078125e1", "\"s\"",  "\"\\\"\"", "true",
      "null", "<<E\nv\nE\n"};
  // Each gap contains white space, which keeps a value from running into the next key, and the #
  // comment ends its line so that it does not swallow what follows.
  const std::vector<std::string> gaps = {" ", "\n", " # c\n", "\n\n", "\t", " /* b */ "};
  // Built by appending pieces: g++ 12 at -O3 warns falsely on a literal plus a string.
  std::string text;
  auto add = [&text](std::initializer_list<std::string> pieces) {
    for (const std::string& p : pieces)
      text += p;
  };
  int depth = 0;
  // Zero rounds are possible, and so is an empty text.
  for (int n = std::uniform_int_distribution<int>(0, 30)(rng); n > 0; --n) {
    // 0 to 4 add an assignment, 5 a list, 6 opens a body unless four are open. The rest close one,
    // or add nothing at the top level.
    const int what = std::uniform_int_distribution<int>(0, 9)(rng);
    if (what < 5) {
      // A braced list is evaluated left to right, so the draws from rng come in a fixed order and
      // the seed determines the text.
      add({pick(keys), " = ", pick(scalars), pick(gaps)});
    } else if (what == 5) {
      add({pick(keys), " = ["});
      // The last element, at k == 1, gets an optional trailing comma; with no elements the list is
      // "[]", never "[,]".
      for (int k = std::uniform_int_distribution<int>(0, 4)(rng); k > 0; --k)
        add({pick(scalars), k > 1 ? ", " : pick({"", ",", ", "})});
      add({"]", pick(gaps)});
    } else if (what == 6 && depth < 4) {
      add({pick(keys), pick({" = {", " {", " \"l\" {", " m \"n\" {"}), pick(gaps)});
      ++depth;
    } else if (depth > 0) {
      add({"}", pick(gaps)});
      --depth;
    }
  }
  // Closes the bodies still open, so that the braces balance.
  for (; depth > 0; --depth)
    text += "}\n";
  return text;
}

// Valid texts, and the same with one byte changed, which is mostly a text just off the language.
TEST(DirectParser, AgreesWithTheTablesOnRandomConfigurations) {
  std::mt19937 rng(29);
  for (int i = 0; i < 3000; ++i) {
    std::string text = validText(rng);
    expectSameAsTables(text);
    // For an empty text, size() - 1 would wrap around to a huge bound.
    if (!text.empty()) {
      const auto at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng);
      // The literal has 13 characters, so index 13 picks its terminating zero and a NUL byte is
      // tried too. The new byte may equal the old one, or break the two-byte "é" apart.
      text[at] = "{}[],=-e\"\n a1"[std::uniform_int_distribution<int>(0, 13)(rng)];
      expectSameAsTables(text);
    }
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace tuk
