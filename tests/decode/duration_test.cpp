/*
 * Writes each sample value after "t = ", parses and decodes it into a chrono duration, then
 * compares the joined problem messages and, where it matters, the count left behind. An empty
 * message string means the value was accepted. Most cases go through read, which sets up a
 * DecodeContext by hand so that negative durations can be switched on or off; one calls Decode
 * directly to see the default and the position. The last test also drives the Decimal scaling
 * functions, for exponents too large to write out as text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ratio>
#include <string>
#include <string_view>
#include <utility>

#include "decode/decimal.hpp"
#include "tuk/decode.hpp"
#include "tuk/parse.hpp"

namespace tuk {
namespace {

using namespace std::chrono_literals;

// Reads the value written after "t = " into out, durations below zero allowed as a field marked
// tuk::negative_allowed allows them; gives the problems' messages, one a line.
template <class D>
std::string read(std::string_view value, D& out, bool negativeAllowed = true) {
  const ParseResult r = Parse("t = " + std::string(value));
  // A sample that fails to parse gives the parser's message, so a mistyped case fails its
  // comparison visibly and the missing root is not dereferenced.
  if (r.err) return r.err->message;
  DecodeContext ctx;
  {
    // The permission belongs to this object's scope, so it has to be alive during DecodeNode; the
    // inner block ends it before ctx is given up to finish.
    const DecodeContext::NegativeDurations sign(ctx, negativeAllowed);
    DecodeNode(*r.root->Get("t"), out, ctx);
  }
  std::string messages;
  for (const Problem& p : std::move(ctx).finish()) {
    if (!messages.empty()) messages += '\n';
    messages += p.message;
  }
  return messages;
}

TEST(DecodeDuration, TextsAndNumbersOfSeconds) {
  const struct {
    std::string_view value;
    std::chrono::milliseconds want;
  } cases[] = {
      {R"("1m30s")", 90s},
      {R"("250ms")", 250ms},
      {R"("1.5h")", 90min},
      {R"("2h45m10s")", 2h + 45min + 10s},
      {R"("1d")", 24h},
      {R"("30s1m")", 90s},  // units in any order, summed
      {R"("0.5s")", 500ms},
      {R"(".25s")", 250ms},
      {R"("2000us")", 2ms},
      {"\"3000\u00B5s\"", 3ms},
      {R"("1000000ns")", 1ms},
      {R"("-1.5s")", -1500ms},
      {R"("+2s")", 2s},
      {R"("0s")", 0ms},
      {"90", 90s},
      {"-2", -2s},
      {"2.5", 2500ms},
      {"0.1", 100ms},  // as written, not the binary fraction nearest to it
      {"1e3", 1000s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // No case expects -7ms, so a decode that reports nothing but also writes nothing still fails.
    std::chrono::milliseconds out{-7};
    EXPECT_EQ(read(c.value, out), "");
    EXPECT_EQ(out, c.want);
  }
}

// Decode refuses a duration below zero unless the field allows it; the other problems of a
// value say more and come first.
TEST(DecodeDuration, BelowZeroIsRefusedByDefault) {
  const struct {
    std::string_view value;
    std::string_view problem;
  } cases[] = {
      {R"("-1.5s")", R"(must not be negative; found "-1.5s")"},
      {"-2", "must not be negative; found -2 seconds"},
      {"-0.001", "must not be negative; found -0.001 seconds"},
      {R"("-0s")", ""},
      {"0", ""},
      {R"("-1us")", R"("-1us" is not a whole number of milliseconds)"},
      {R"("-106752d")",
       R"("-106752d" is out of range for milliseconds held in a 32-bit signed integer)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The narrow count lets one type meet all three refusals: -1us is a fraction of a millisecond,
    // -106752d is far below -2^31 milliseconds, and -2 fits and so fails on its sign alone.
    std::chrono::duration<std::int32_t, std::milli> out{7};
    EXPECT_EQ(read(c.value, out, false), c.problem);
    if (!c.problem.empty()) {
      EXPECT_EQ(out.count(), 7);  // left as it was
    }
  }
  // A floating count takes -1ns with neither a fraction nor a range problem, which leaves the sign
  // as the sole reason to refuse it.
  std::chrono::duration<double> s{7};
  EXPECT_EQ(read(R"("-1ns")", s, false), R"(must not be negative; found "-1ns")");
  EXPECT_EQ(s.count(), 7);

  // Through Decode itself, with no field to allow it.
  const ParseResult r = Parse("t = \"-5s\"");
  // The node is decoded on its own, so the problem line carries no path, and its position is the
  // start of the entry, column 1, not that of the text at column 5.
  std::chrono::seconds top{1};
  EXPECT_EQ(ProblemLines(Decode(*r.root->Get("t"), top)),
            "line 1, column 1: must not be negative; found \"-5s\"");
}

// A unit runs up to the next digit, so in "1m 30s" the space belongs to the unit "m ". A number
// stops at a second point, so "1.2.3s" leaves 1.2 without a unit. Quoted "90" needs a unit
// although a bare 90 means seconds.
TEST(DecodeDuration, TextsThatAreNotDurations) {
  const struct {
    std::string_view value;
    std::string_view problem;
  } cases[] = {
      {R"("")", R"("" is not a duration: expected numbers with units, as "1m30s")"},
      {R"("-")", R"("-" is not a duration: expected numbers with units, as "1m30s")"},
      {R"("abc")", R"("abc" is not a duration: expected numbers with units, as "1m30s")"},
      {R"("90")",
       R"("90" is not a duration: a unit must follow 90 (units: ns, us, ms, s, m, h, d))"},
      {R"("1h30")",
       R"("1h30" is not a duration: a unit must follow 30 (units: ns, us, ms, s, m, h, d))"},
      {R"("1x")", R"("1x" is not a duration: unknown unit "x" (units: ns, us, ms, s, m, h, d))"},
      {R"("1m 30s")",
       R"("1m 30s" is not a duration: unknown unit "m " (units: ns, us, ms, s, m, h, d))"},
      {R"("1.2.3s")",
       R"("1.2.3s" is not a duration: a unit must follow 1.2 (units: ns, us, ms, s, m, h, d))"},
      {R"("--1s")", R"("--1s" is not a duration: expected numbers with units, as "1m30s")"},
      {R"("12345678901234567890s")",
       R"("12345678901234567890s" is not a duration: too many digits to read exactly)"},
      {"true",
       R"(expected a duration (a number of seconds, or a text such as "1m30s"), found a boolean)"},
      {"[1]",
       R"(expected a duration (a number of seconds, or a text such as "1m30s"), found a list)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::chrono::milliseconds out{-7};
    EXPECT_EQ(read(c.value, out), c.problem);
    EXPECT_EQ(out, -7ms);  // left as it was
  }
}

TEST(DecodeDuration, AnIntegerCountMustBeWholeAndInRange) {
  // Default-initialized durations hold an indeterminate count, and a refused value leaves it so;
  // compare one only after a read that gave no problem.
  std::chrono::milliseconds ms;
  EXPECT_EQ(read(R"("1500us")", ms), R"("1500us" is not a whole number of milliseconds)");
  EXPECT_EQ(read("0.0015", ms), "0.0015 seconds is not a whole number of milliseconds");
  std::chrono::minutes min;
  // A bare number has no unit in its text, so the message adds one, singular for exactly 1.
  EXPECT_EQ(read("1", min), "1 second is not a whole number of minutes");
  EXPECT_EQ(read(R"("1.5h")", min), "");
  EXPECT_EQ(min, 90min);

  std::chrono::nanoseconds ns;
  // 106751 days are 9223286400 seconds, just under the 9223372036.85 that 64-bit nanoseconds
  // reach; one more day passes it.
  EXPECT_EQ(read(R"("106751d")", ns), "");
  EXPECT_EQ(ns, std::chrono::hours(24) * 106751);
  EXPECT_EQ(read(R"("106752d")", ns),
            R"("106752d" is out of range for nanoseconds held in a 64-bit signed integer)");
  // However small, a nonzero remainder is refused rather than rounded to 0, while 1e-9 is taken as
  // exactly one nanosecond.
  EXPECT_EQ(read("5e-324", ns), "5e-324 seconds is not a whole number of nanoseconds");
  EXPECT_EQ(read("1e-9", ns), "");
  EXPECT_EQ(ns, 1ns);
  std::chrono::seconds s;
  // One above the least 64-bit value: going through a double would round it to -2^63, so this
  // shows the integer stays exact.
  EXPECT_EQ(read("-9223372036854775807", s), "");
  EXPECT_EQ(s, std::chrono::seconds::min() + 1s);
  EXPECT_EQ(read("-9223372036854775807", ns),
            "-9223372036854775807 seconds is out of range for nanoseconds held in a 64-bit signed "
            "integer");

  // 24 days are 2073600000 ms, below 2147483647; 25 days are 2160000000 and do not fit.
  std::chrono::duration<std::int32_t, std::milli> ms32;
  EXPECT_EQ(read(R"("24d")", ms32), "");
  EXPECT_EQ(read(R"("25d")", ms32),
            R"("25d" is out of range for milliseconds held in a 32-bit signed integer)");
  // Negative durations are allowed here, so it is the unsigned count that refuses -1s, as a range
  // problem; -0s is plain zero and fits.
  std::chrono::duration<std::uint32_t> s32;
  EXPECT_EQ(read(R"("-1s")", s32),
            R"("-1s" is out of range for seconds held in a 32-bit unsigned integer)");
  EXPECT_EQ(read(R"("-0s")", s32), "");
  // A period without a name of its own is described by its ratio; 1ms is a tenth of this unit.
  std::chrono::duration<std::int64_t, std::ratio<1, 100>> centi;
  EXPECT_EQ(read(R"("1ms")", centi), R"("1ms" is not a whole number of units of 1/100 seconds)");
  // 3m is 180 seconds, or two units of 90.
  std::chrono::duration<std::int64_t, std::ratio<90>> ninety{};
  EXPECT_EQ(read(R"("3m")", ninety), "");
  EXPECT_EQ(ninety.count(), 2);
}

TEST(DecodeDuration, AFloatingCountTakesFractionsWithinItsRange) {
  std::chrono::duration<double> s;
  EXPECT_EQ(read(R"("1.5ms")", s), "");
  EXPECT_DOUBLE_EQ(s.count(), 0.0015);
  EXPECT_EQ(read("1e300", s), "");
  EXPECT_EQ(s.count(), 1e300);
  std::chrono::duration<double, std::milli> ms;
  EXPECT_EQ(read(R"("1us")", ms), "");
  EXPECT_DOUBLE_EQ(ms.count(), 0.001);
  // The largest float is about 3.4e38, so the value a double took above is refused here.
  std::chrono::duration<float> f;
  EXPECT_EQ(read("1e300", f), "1e+300 seconds is out of range for seconds held in a float");
}

// A number with more places after its point than an int counts ("0." and 2^32 - 1 zeros, then
// "1s") stays the tiny fraction of a second it is: its exponent is held, never wrapped round to
// read as a whole second. The places are given as a count, as the reader counts them.
TEST(DecodeDuration, PlacesBeyondAnIntAreHeldNotWrapped) {
  constexpr std::size_t kInt = std::size_t{1} << 31;
  // Cut to 32 bits, 2^32 places would become 0 and turn the value into a whole 1, while 2^32 - 1
  // and SIZE_MAX would become -1.
  for (const std::size_t places : {kInt, kInt + 1, 2 * kInt - 1, 2 * kInt, SIZE_MAX}) {
    SCOPED_TRACE(places);
    const Decimal tiny = WithPlaces(1, places);
    EXPECT_EQ(ScaleExactly(tiny, 1, 1).outcome, Scaled::kFraction);
    EXPECT_EQ(ScaleExactly(tiny, 1, 1'000'000'000).outcome, Scaled::kFraction);
    // The approximate path has no fraction outcome to give; a value this small underflows to zero.
    EXPECT_EQ(ScaleApproximately(tiny, 1, 1), 0.0L);
  }
  // An ordinary exponent for contrast: 15 with one place is 1.5, and 1.5 times 1000 is 1500.
  EXPECT_EQ(ScaleExactly(WithPlaces(15, 1), 1, 1000).whole, 1500);

  // Through a text: no whole count of nanoseconds, and below the least double.
  const std::string text = "\"0." + std::string(400, '0') + "1s\"";
  // The text stands for 1e-401, and since it includes its quotes it also serves as the start of
  // the expected message.
  std::chrono::nanoseconds ns{-7};
  EXPECT_EQ(read(text, ns), text + " is not a whole number of nanoseconds");
  // Starting from -7 shows that the zero was written by the decode: underflow is accepted for a
  // floating count, where the integer count above refused the same text.
  std::chrono::duration<double> s{-7};
  EXPECT_EQ(read(text, s), "");
  EXPECT_EQ(s.count(), 0.0);
}

}  // namespace
}  // namespace tuk
