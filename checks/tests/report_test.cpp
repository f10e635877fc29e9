/*
 * Compares the exact text of a failure message and of a whole result block, tabs and newlines
 * included, since the reports of Run are assembled from these two.
 */
#include "runner/report.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace tuk::runner {
namespace {

TEST(Decorate, IndentsEachLineOfAMessage) {
  // The first line gets one tab and the place, later lines get two tabs even when empty. A final
  // newline adds no further line.
  const struct {
    std::string_view text;
    std::string_view want;
  } cases[] = {
      {"err: x", "\tlex_check.cpp:12: err: x\n"},
      {"Input: a\n\nBad: b", "\tlex_check.cpp:12: Input: a\n\t\t\n\t\tBad: b\n"},
      {"one\n", "\tlex_check.cpp:12: one\n"},
      {"", "\tlex_check.cpp:12: \n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decorate(Message{"lex_check.cpp", 12, std::string(c.text)}), c.want) << c.text;
  }
}

TEST(ReportResult, WritesTheLineThenTheMessages) {
  // The time is cut to two decimals, so 1.234 shows as 1.23s and 0.001 below as 0.00s.
  Outcome failed{true, {{"a.cpp", 3, "x\ny"}, {"b.cpp", 4, "z"}}, 1.234};
  std::ostringstream out;
  reportResult(out, "TestLex", failed);
  EXPECT_EQ(out.str(), "--- FAIL: TestLex (1.23s)\n\ta.cpp:3: x\n\t\ty\n\tb.cpp:4: z\n");

  std::ostringstream passed;
  reportResult(passed, "TestParse", Outcome{false, {}, 0.001});
  EXPECT_EQ(passed.str(), "--- PASS: TestParse (0.00s)\n");
}

}  // namespace
}  // namespace tuk::runner
