// Folding ranges: bodies, lists, heredocs and comments over several lines, from the tokens
// alone, so that a text being edited keeps its folds.
#include "lsp/folding.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "test_texts.hpp"

namespace tuk::lsp {
namespace {

using test::repeat;

// Each fold as "kind:what it covers", in the order given.
std::vector<std::string> render(std::string_view text) {
  std::vector<std::string> out;
  for (const Fold& f : foldingRanges(text)) {
    out.push_back(f.kind + ":" +
                  std::string(text.substr(f.range.begin, f.range.end - f.range.begin)));
  }
  return out;
}

struct FoldCase {
  const char* what;
  std::string text;
  std::vector<std::string> folds;
};

TEST(Folding, FoldsWhatGoesOverSeveralLines) {
  const FoldCase cases[] = {
      {"bodies and lists, outer first",
       "a {\n  b = [\n    1,\n  ]\n  c { d = 1 }\n}\n",
       {":{\n  b = [\n    1,\n  ]\n  c { d = 1 }\n}", ":[\n    1,\n  ]"}},
      {"a heredoc, up to its marker", "h = <<EOF\nx\nEOF\n", {":<<EOF\nx\nEOF"}},
      {"a block comment", "/* a\n b */ x = 1 /* c */", {"comment:/* a\n b */"}},
      {"runs of line comments that stand alone on their lines",
       "# a\n  // b\n# c\n\n# d\n# e\nx = 1 # f\n# g\n",
       {"comment:# a\n  // b\n# c", "comment:# d\n# e"}},
      {"nothing on one line", "a { b = [1, 2] }\n# one\n/* two */", {}},
      {"CRLF and lone CR line ends",
       "a {\r\n  b = 1\r\n}\r\nc = [\r1]",
       {":{\r\n  b = 1\r\n}", ":[\r1]"}},
      {"a text that lexes but does not parse", "a {\n  b = \n}\nc = [1,\n", {":{\n  b = \n}"}},
      {"a \"}\" closes the lists open in its body", "a {\n  b = [1,\n}\n", {":{\n  b = [1,\n}"}},
      {"a closer without its opener", "]\n}\na = [\n]", {":[\n]"}},
  };
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(render(c.text), c.folds);
  }
}

TEST(Folding, IsEmptyForATextThatDoesNotLex) {
  for (const std::string_view text : {"a {\n  b = \"open\n}\n", "a {\n /\n}", "/* a\n"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(foldingRanges(text).empty());
  }
}

// A code point 0 where a token would begin ends the token stream; what comes before folds.
TEST(Folding, StopsAtACodePointZero) {
  const std::string text = std::string("a {\n}\n") + '\0' + "b {\n}\n";
  EXPECT_EQ(render(text), std::vector<std::string>{":{\n}"});
}

TEST(Folding, FoldsDeepNestingWithoutRecursion) {
  constexpr std::size_t kDepth = 100000;
  const std::string text = repeat("a {\n", kDepth) + repeat("}\n", kDepth);
  const std::vector<Fold> folds = foldingRanges(text);
  ASSERT_EQ(folds.size(), kDepth);
  EXPECT_EQ(folds.front().range.begin, 2u);
  EXPECT_EQ(folds.front().range.end, text.size() - 1);
  EXPECT_EQ(
      text.substr(folds.back().range.begin, folds.back().range.end - folds.back().range.begin),
      "{\n}");
}

}  // namespace
}  // namespace tuk::lsp
