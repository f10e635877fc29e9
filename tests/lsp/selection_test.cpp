// Selection ranges: from the token under the cursor out through scalars, lists, bodies and
// entries to the whole document.
#include "lsp/selection.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "test_texts.hpp"

namespace tuk::lsp {
namespace {

using test::readFile;
using test::repeat;

// The chain at offset of a text that parses.
std::vector<ByteRange> rangesAt(std::string_view text, std::size_t offset) {
  const std::optional<Document> doc = readDocument(text);
  EXPECT_TRUE(doc) << text;
  return doc ? selectionRanges(*doc, offset) : std::vector<ByteRange>{};
}

// The chain at the "^" of marked (which is taken out of the text), as the texts it covers.
std::vector<std::string> chainAt(std::string_view marked) {
  std::string text(marked);
  const std::size_t offset = text.find('^');
  text.erase(offset, 1);
  std::vector<std::string> out;
  for (const ByteRange& r : rangesAt(text, offset))
    out.push_back(text.substr(r.begin, r.end - r.begin));
  return out;
}

struct ChainCase {
  const char* what;
  std::string_view marked;
  std::vector<std::string> chain;
};

TEST(Selection, GoesOutFromTheCursor) {
  const ChainCase cases[] = {
      {"a token of a scalar of a list",
       "x = 0\na = [1, --^2e3, 3]",
       {"2", "--2e3", "[1, --2e3, 3]", "a = [1, --2e3, 3]", "x = 0\na = [1, --2e3, 3]"}},
      {"the space inside a scalar", "a = - ^ 1", {"-  1", "a = -  1"}},
      {"a key of a header, then all its keys",
       "s \"w^eb\" \"x\" {\n  p = 1\n}\nq = 2",
       {"\"web\"", "s \"web\" \"x\"", "s \"web\" \"x\" {\n  p = 1\n}",
        "s \"web\" \"x\" {\n  p = 1\n}\nq = 2"}},
      {"a value deep in bodies, with the comments of each body's inside",
       "a {\n  b {\n    c = ^1 # n\n  }\n}\n",
       {"1", "c = 1", "c = 1 # n", "{\n    c = 1 # n\n  }", "b {\n    c = 1 # n\n  }",
        "{\n  b {\n    c = 1 # n\n  }\n}", "a {\n  b {\n    c = 1 # n\n  }\n}",
        "a {\n  b {\n    c = 1 # n\n  }\n}\n"}},
      {"a blank line inside a body",
       "a {\n  x = 1\n^\n  y = 2\n}",
       {"x = 1\n\n  y = 2", "{\n  x = 1\n\n  y = 2\n}", "a {\n  x = 1\n\n  y = 2\n}"}},
      {"between the \"{\" and the first entry",
       "a { ^\n  x = 1\n}",
       {"{ \n  x = 1\n}", "a { \n  x = 1\n}"}},
      {"the end of a token",
       "a {\n  port = 80^\n}",
       {"80", "port = 80", "{\n  port = 80\n}", "a {\n  port = 80\n}"}},
      {"the start of a token wins over the end of the one before", "a =^1", {"1", "a =1"}},
      {"the \"=\"", "a ^= 1\nb = 2", {"=", "a = 1", "a = 1\nb = 2"}},
      {"the space around the \"=\"", "a  ^ = 1\nb = 2", {"a   = 1", "a   = 1\nb = 2"}},
      {"a closing brace",
       "a { b = 1 ^}\nc = 1",
       {"}", "{ b = 1 }", "a { b = 1 }", "a { b = 1 }\nc = 1"}},
      {"a comma of a list",
       "a = [1^, 2]\nc = 1",
       {",", "[1, 2]", "a = [1, 2]", "a = [1, 2]\nc = 1"}},
      {"between entries at the top", "a = 1\n^\nb = 2", {"a = 1\n\nb = 2"}},
      {"a heredoc up to its marker",
       "h = <<E\nl^ine\nE\nb = 1",
       {"<<E\nline\nE", "h = <<E\nline\nE", "h = <<E\nline\nE\nb = 1"}},
      {"CRLF line ends",
       "a {\r\n  b = ^1\r\n}\r\n",
       {"1", "b = 1", "{\r\n  b = 1\r\n}", "a {\r\n  b = 1\r\n}", "a {\r\n  b = 1\r\n}\r\n"}},
      {"an empty text", "^", {""}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chainAt(c.marked), c.chain);
  }
}

TEST(Selection, TakesAnOffsetBeyondTheTextAsItsEnd) {
  const std::vector<ByteRange> chain = rangesAt("a = 10", 99);
  EXPECT_EQ(chain, (std::vector<ByteRange>{{4, 6}, {0, 6}}));
}

// At every offset of every example: a chain that ends with the whole text, each range holding
// the offset and strictly holding the one before.
TEST(Selection, NestsAtEveryOffsetOfTheExamples) {
  for (const auto& file : std::filesystem::directory_iterator(TUK_SOURCE_DIR "/examples")) {
    if (file.path().extension() != ".tuk") continue;
    SCOPED_TRACE(file.path().filename().string());
    const std::string text = readFile(file.path());
    const std::optional<Document> doc = readDocument(text);
    ASSERT_TRUE(doc);
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
      SCOPED_TRACE(offset);
      const std::vector<ByteRange> chain = selectionRanges(*doc, offset);
      ASSERT_FALSE(chain.empty());
      EXPECT_EQ(chain.back(), (ByteRange{0, text.size()}));
      for (std::size_t i = 0; i < chain.size(); ++i) {
        ASSERT_LE(chain[i].begin, offset);
        ASSERT_GE(chain[i].end, offset);
        if (i == 0) continue;
        ASSERT_NE(chain[i], chain[i - 1]);
        ASSERT_LE(chain[i].begin, chain[i - 1].begin);
        ASSERT_GE(chain[i].end, chain[i - 1].end);
      }
    }
  }
}

// 100,000 bodies deep: the innermost ranges and the whole text, nothing in between.
TEST(Selection, KeepsTheInnermostRangesOfADeepText) {
  constexpr std::size_t kDepth = 100000;
  const std::string text = repeat("a {", kDepth) + "x = 1" + repeat("}", kDepth);
  const std::size_t offset = text.find('1');
  const std::vector<ByteRange> chain = rangesAt(text, offset);
  ASSERT_EQ(chain.size(), kSelectionDepth + 1);
  EXPECT_EQ(chain[0], (ByteRange{offset, offset + 1}));
  EXPECT_EQ(chain[1], (ByteRange{offset - 4, offset + 1}));  // x = 1
  EXPECT_EQ(chain.back(), (ByteRange{0, text.size()}));
  // Then a body and its entry a level, each two bytes wider than the range before.
  const ByteRange last = chain[kSelectionDepth - 1];
  EXPECT_EQ(last.end - last.begin, 5 + 2 * (kSelectionDepth - 2));
}

}  // namespace
}  // namespace tuk::lsp
