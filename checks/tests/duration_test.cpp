/*
 * Checks parseDuration and formatDuration against tables that pair text with nanosecond counts.
 * Both tables reach the two ends of the 64-bit range, where a careless sum or negation would
 * overflow.
 */
#include "runner/duration.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tuk::runner {
namespace {

using std::chrono::nanoseconds;
constexpr std::int64_t kS = 1'000'000'000;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(ParseDuration, ReadsUnitSequences) {
  // Units add up: 1h2m3s is 3600 + 120 + 3 = 3723 seconds. Digits finer than a nanosecond are
  // dropped, so 1.0000000000000000000000001s is exactly one second. The lowest value has a
  // magnitude one above kMax, so it cannot be built as a positive count and then negated.
  const struct {
    std::string_view text;
    std::int64_t ns;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"90s", 90 * kS},
      {"1m30s", 90 * kS},
      {"2h", 7200 * kS},
      {"500ms", kS / 2},
      {"1.5s", kS * 3 / 2},
      {".5s", kS / 2},
      {"1.s", kS},
      {"3us", 3'000},
      {"3\u00b5s", 3'000},
      {"3\u03bcs", 3'000},
      {"7ns", 7},
      {"+2s", 2 * kS},
      {"-1m", -60 * kS},
      {"1h2m3s4ms5us6ns", 3723 * kS + 4'005'006},
      {"9223372036854775807ns", kMax},
      {"-9223372036854775808ns", kMin},
      {"2562047h47m16.854775807s", kMax},
      {"0.000000001s", 1},
      {"1.0000000000000000000000001s", kS},
  };
  for (const auto& c : cases) {
    std::optional<nanoseconds> d = parseDuration(c.text);
    // Stops the test here when nothing was parsed, since the next line dereferences d.
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(d->count(), c.ns) << c.text;
  }
}

TEST(ParseDuration, RefusesMalformedAndOutOfRange) {
  // A number other than 0 needs a unit, a sign may stand only at the front, and "." needs a digit
  // on one side. 2562048h is refused because the range ends at 2562047h47m16.854775807s.
  for (std::string_view text : {"", "-", "s", "5", "1.5", "1x", "1sec", ".s", "1s2", "1h-2m",
                                "9223372036854775808ns", "2562048h", "99999999999999999999h"}) {
    EXPECT_FALSE(parseDuration(text)) << text;
  }
}

TEST(FormatDuration, WritesLargestUnitsFirst) {
  // Below one second a single unit with a fraction is used, as 1500 gives 1.5µs. From one second
  // on, smaller units stay even when zero, so 3600 seconds give 1h0m0s.
  const struct {
    std::int64_t ns;
    std::string_view want;
  } cases[] = {
      {0, "0s"},
      {1, "1ns"},
      {999, "999ns"},
      {1'500, "1.5\u00b5s"},
      {500'000'000, "500ms"},
      {1'001'000, "1.001ms"},
      {2 * kS, "2s"},
      {kS * 3 / 2, "1.5s"},
      {90 * kS, "1m30s"},
      {3600 * kS, "1h0m0s"},
      {3723 * kS + 4'005'006, "1h2m3.004005006s"},
      {-90 * kS, "-1m30s"},
      {kMax, "2562047h47m16.854775807s"},
      {kMin, "-2562047h47m16.854775808s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatDuration(nanoseconds(c.ns)), c.want) << c.ns;
  }
}

}  // namespace
}  // namespace tuk::runner
