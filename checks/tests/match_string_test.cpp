/*
 * Checks that matchString searches without anchoring, reports an unusable pattern in err, and
 * reuses a compiled pattern while it stays the same. The reuse is observed through matchCompiles,
 * a running count that is not reset between tests, so each test compares it with its own starting
 * value.
 */
#include "match_string.hpp"

#include <gtest/gtest.h>

namespace tuk::checks {
namespace {

TEST(MatchString, SearchesAnywhereInTheName) {
  const struct {
    std::string_view pat, str;
    bool result;
  } cases[] = {
      {"Lex", "TestLex", true},   {"Test", "TestParse", true},    {"", "TestLex", true},
      {"^Lex", "TestLex", false}, {"Lex$", "TestLex", true},      {"Nothing", "TestLex", false},
      {"Le?x|Q", "TestLx", true}, {"^TestLex$", "TestLex", true},
  };
  for (const auto& c : cases) {
    runner::MatchResult m = matchString(c.pat, c.str);
    EXPECT_FALSE(m.err) << c.pat;
    EXPECT_EQ(m.result, c.result) << c.pat << " " << c.str;
  }
}

TEST(MatchString, CompilesOncePerPatternChange) {
  int start = matchCompiles();
  matchString("^Same", "a");
  matchString("^Same", "b");
  matchString("^Same", "c");
  EXPECT_EQ(matchCompiles() - start, 1);
  // Only the latest pattern is kept: ^Other displaces ^Same, so the return to ^Same compiles again
  // and the total becomes 1 + 1 + 1 = 3.
  matchString("^Other", "a");
  matchString("^Same", "a");
  EXPECT_EQ(matchCompiles() - start, 3);
}

TEST(MatchString, ReturnsTheCompilerErrorAndRetriesNextTime) {
  int start = matchCompiles();
  // A pattern that fails is not remembered, so the second call compiles again and returns the
  // error again. The count therefore rises with i.
  for (int i = 1; i <= 2; ++i) {
    runner::MatchResult m = matchString("(unclosed", "TestLex");
    EXPECT_FALSE(m.result);
    ASSERT_TRUE(m.err);
    // The wording belongs to the regex library, so the test asks only that there is some.
    EXPECT_NE(*m.err, "");
    EXPECT_EQ(matchCompiles() - start, i);
  }
}

}  // namespace
}  // namespace tuk::checks
