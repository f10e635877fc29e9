// What the outline and hover show of keys and values: short, one line, valid UTF-8.
#include "lsp/entries.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace tuk::lsp {
namespace {

TEST(ShortText, KeepsOneShortLineOfValidText) {
  const struct {
    std::string_view text;
    std::size_t limit;
    std::string shown;
  } cases[] = {
      {"abc", 3, "abc"},
      {"abcd", 3, "abc…"},
      {"éé😀x", 3, "éé😀…"},  // code points, not bytes
      {"<<EOF\nline\n", 40, "<<EOF…"},
      {"a\r\nb", 40, "a…"},
      {"a\tb", 40, "a b"},
      {std::string_view("a\0\x7f\xff\xc3", 5), 40, "a\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"", 40, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shortText(c.text, c.limit), c.shown);
  }
}

// A key reads as the parser reads it: escapes and quotes make no difference to its count.
TEST(Document, CountsAKeyAsTheParserReadsIt) {
  const std::optional<Document> doc =
      readDocument("a = 1\n\"a\" = 2\nb { a = 3 }\n\"a\\\\\" = 4\n\"a\\\\\" = 5\n");
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->entries.size(), 6u);
  const std::size_t times[] = {2, 2, 1, 1, 2, 2};
  for (std::size_t e = 0; e < 6; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(doc->timesGiven(e), times[e]);
  }
}

}  // namespace
}  // namespace tuk::lsp
