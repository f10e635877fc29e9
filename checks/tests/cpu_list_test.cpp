/*
 * Feeds parseCpuList comma-separated lists and checks the number of runs they ask for, or the
 * entry it rejects.
 */
#include "runner/cpu_list.hpp"

#include <gtest/gtest.h>

namespace tuk::runner {
namespace {

TEST(ParseCpuList, CountsEntries) {
  const struct {
    std::string_view text;
    // Blank entries add nothing, so "1,,2," gives 2, yet a list without a single entry still gives
    // 1.
    std::size_t runs;
  } cases[] = {{"", 1}, {"4", 1}, {"1,2,4", 3}, {" 1 , 2 ", 2}, {"1,,2,", 2}, {" , ", 1}};
  for (const auto& c : cases) {
    CpuList list = parseCpuList(c.text);
    EXPECT_FALSE(list.invalid) << c.text;
    EXPECT_EQ(list.runs, c.runs) << c.text;
  }
}

TEST(ParseCpuList, NamesTheFirstBadEntry) {
  const struct {
    std::string_view text;
    // The bad entry comes back trimmed, as " 2 x " gives "2 x". A plus sign, zero and a number too
    // large are refused too.
    std::string_view invalid;
  } cases[] = {
      {"0", "0"},         {"x", "x"},     {"-1", "-1"},     {"+2", "+2"},
      {"1,abc,y", "abc"}, {"1.5", "1.5"}, {" 2 x ", "2 x"}, {"99999999999", "99999999999"}};
  for (const auto& c : cases) {
    EXPECT_EQ(parseCpuList(c.text).invalid, std::string(c.invalid)) << c.text;
  }
}

}  // namespace
}  // namespace tuk::runner
