#include "parse/tree_builder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tuk/arena.hpp"

namespace tuk {
namespace {

// Keys of every length up to 40, and the same keys with one byte changed at each place: each
// comes back as its own text, and a text seen before comes back as the bytes kept for it.
TEST(TreeBuilder, KeysComeBackAsTheirTextAndAreKeptOnce) {
  std::vector<std::string> texts;
  for (std::size_t n = 0; n <= 40; ++n) {
    const std::string base(n, 'k');
    texts.push_back(base);
    for (std::size_t at = 0; at < n; ++at) {
      std::string changed = base;
      changed[at] = 'x';
      texts.push_back(changed);
    }
  }
  const std::string input = "the caller's text";
  Arena arena;
  TreeBuilder build(arena, input);
  for (const std::string& t : texts) {
    const std::string_view first = build.key(t);
    EXPECT_EQ(first, t);
    const std::string copy = t;  // the same text at another place
    const std::string_view again = build.key(copy);
    EXPECT_EQ(again, t);
    if (!t.empty()) {
      EXPECT_EQ(again.data(), first.data()) << t;
    }
  }
}

}  // namespace
}  // namespace tuk
