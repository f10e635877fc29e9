#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "text/exponent.hpp"
#include "text/number.hpp"

namespace tuk::number {
namespace {

constexpr std::int64_t kMaxInt = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinInt = std::numeric_limits<std::int64_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
// Left in place by a failure.
constexpr double kUntouched = 12345.0;

struct Outcome {
  bool ok;
  std::uint64_t bits;
  std::string failure;

  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << (o.ok ? "ok " : "failed ") << std::bit_cast<double>(o.bits) << " (0x" << std::hex
            << o.bits << std::dec << ") \"" << o.failure << '"';
}

// The number read from its written form, as the parser used to compute it: the integer, or the
// decimal with six places, then "e" or "e-" and the exponent.
Outcome written(std::string text, bool negativeExponent, std::int64_t exponent) {
  text += negativeExponent ? "e-" : "e";
  text += std::to_string(exponent);
  double v = kUntouched;
  std::string failure;
  const bool ok = toDouble(text, v, failure);
  return {ok, std::bit_cast<std::uint64_t>(v), failure};
}

Outcome writtenInteger(std::int64_t m, bool negativeExponent, std::int64_t exponent) {
  return written(std::to_string(m), negativeExponent, exponent);
}

Outcome writtenDecimal(double m, bool negativeExponent, std::int64_t exponent) {
  std::string text;
  appendFixed6(text, m);
  return written(text, negativeExponent, exponent);
}

Outcome integer(std::int64_t m, bool negativeExponent, std::int64_t exponent) {
  double v = kUntouched;
  std::string failure;
  const bool ok = scaleInteger(m, negativeExponent, exponent, v, failure);
  return {ok, std::bit_cast<std::uint64_t>(v), failure};
}

Outcome decimal(double m, bool negativeExponent, std::int64_t exponent) {
  double v = kUntouched;
  std::string failure;
  const bool ok = scaleDecimal(m, negativeExponent, exponent, v, failure);
  return {ok, std::bit_cast<std::uint64_t>(v), failure};
}

// What a case should give: a double, or a failure with this text.
Outcome value(double v) {
  return {true, std::bit_cast<std::uint64_t>(v), ""};
}
Outcome failed(std::string_view failure) {
  return {false, std::bit_cast<std::uint64_t>(kUntouched), std::string(failure)};
}

TEST(Exponent, IntegerMantissas) {
  const struct {
    std::int64_t mantissa;
    bool negativeExponent;
    std::int64_t exponent;
    Outcome expected;
  } cases[] = {
      {1, false, 5, value(1e5)},
      {7, false, 2, value(700.0)},
      {-25, true, 4, value(-0.0025)},
      // The largest power of ten that a double holds, and the first it does not.
      {1, false, 22, value(1e22)},
      {1, false, 23, value(1e23)},
      {1, true, 22, value(1e-22)},
      {1, true, 23, value(1e-23)},
      {3, true, 23, value(3e-23)},
      {123, false, 30, value(123e30)},
      {9007199254740991, false, 23, value(9007199254740991e23)},
      // Around 2^53, the last integer that every smaller one is a double below.
      {9007199254740992, false, 0, value(9007199254740992.0)},
      {9007199254740993, false, 0, value(9007199254740992.0)},
      {9007199254740995, false, 0, value(9007199254740996.0)},
      {9007199254740993, true, 3, value(9007199254740.993)},
      {9007199254740993, false, 22, value(9007199254740993e22)},
      {1000000000000000000, true, 30, value(1e-12)},
      {kMaxInt, false, 0, value(9223372036854775807.0)},
      {kMaxInt, true, 19, value(0.9223372036854775807)},
      // The two's complement wrap of a negated integer leaves the smallest one.
      {kMinInt, false, 0, value(-9223372036854775808.0)},
      {kMinInt, true, 5, value(-92233720368547.75808)},
      {kMinInt, false, 280, value(-9.223372036854775808e298)},
      // Zero, whatever the exponent.
      {0, false, 0, value(0.0)},
      {0, false, 400, value(0.0)},
      {0, false, 999999999999, value(0.0)},
      {0, false, kMaxInt, value(0.0)},
      {0, true, kMaxInt, value(0.0)},
      // The edges of the double range.
      {1, false, 308, value(1e308)},
      {17976931348623157, false, 292, value(1.7976931348623157e308)},
      {17976931348623159, false, 292, failed("\"17976931348623159e292\" is out of range")},
      {-1, false, 309, failed("\"-1e309\" is out of range")},
      {1, false, kMaxInt, failed("\"1e9223372036854775807\" is out of range")},
      {22250738585072014, true, 324, value(std::numeric_limits<double>::min())},
      {1, true, 310, value(1e-310)},
      {5, true, 324, value(kMinSubnormal)},
      {3, true, 324, value(kMinSubnormal)},
      {2, true, 324, value(0.0)},
      {-2, true, 324, value(-0.0)},
      {-1, true, 400, value(-0.0)},
      {-1, true, kMaxInt, value(-0.0)},
      // Exponents that the lexer never makes are read as their written form reads.
      {1, false, -5, value(1e-5)},
      {1, true, -5, failed("\"1e--5\" is malformed")},
      {0, true, -5, failed("\"0e--5\" is malformed")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mantissa) + (c.negativeExponent ? "e-" : "e") +
                 std::to_string(c.exponent));
    EXPECT_EQ(integer(c.mantissa, c.negativeExponent, c.exponent), c.expected);
    EXPECT_EQ(writtenInteger(c.mantissa, c.negativeExponent, c.exponent), c.expected);
  }
}

TEST(Exponent, DecimalMantissas) {
  const struct {
    double mantissa;
    bool negativeExponent;
    std::int64_t exponent;
    Outcome expected;
  } cases[] = {
      {2.5, true, 3, value(0.0025)},
      {-2.5, false, 3, value(-2500.0)},
      {1.5, false, 0, value(1.5)},
      // The mantissa is rounded to six places first.
      {1.23456789, false, 8, value(123456800.0)},
      {0.1 + 0.2, false, 22, value(3e21)},
      {-1e-9, false, 10, value(-0.0)},
      {4e-7, false, 6, value(0.0)},
      {6e-7, false, 6, value(1.0)},
      // Ties at the seventh place, which a binary fraction of 2^-7 makes, round to even.
      {1.0 / 128, false, 0, value(0.007812)},
      {3.0 / 128, false, 0, value(0.023438)},
      {-5.0 / 128, false, 6, value(-39062.0)},
      {1000.0 + 7.0 / 128, true, 2, value(10.00054688)},
      {1e9 + 1.0 / 128, false, 0, value(1000000000.007812)},
      // Near ties that are not: the double lies just off the halfway point.
      {0.0000005, false, 0, value(0.0)},
      {0.0000015, false, 0, value(0.000002)},
      {2.0000025, false, 0, value(2.000002)},
      // Negative zero and mantissas that round to it keep the sign, whatever the exponent.
      {-0.0, false, 5, value(-0.0)},
      {-0.0, false, 0, value(-0.0)},
      {-0.0, true, kMaxInt, value(-0.0)},
      {-0.0, false, kMaxInt, value(-0.0)},
      {0.0, false, 999999999999, value(0.0)},
      {-kMinSubnormal, false, 400, value(-0.0)},
      {-4e-7, false, kMaxInt, value(-0.0)},
      // Mantissas whose digits reach 2^53 and beyond.
      {9007199254.740993, false, 0, value(9007199254.740993)},
      {9007199254740992.0, false, 1, value(90071992547409920.0)},
      {1e15 + 0.5, false, 3, value(1000000000000000500.0)},
      {1e20, true, 30, value(1e-10)},
      {1e300, false, 0, value(1e300)},
      // The exact powers of ten end at 22.
      {1.5, false, 22, value(1.5e22)},
      {1.5, false, 23, value(1.5e23)},
      {1.5, true, 16, value(1.5e-16)},
      {1.5, true, 17, value(1.5e-17)},
      {1.000001, true, 16, value(1.000001e-16)},
      {1.000001, true, 17, value(1.000001e-17)},
      // The edges of the double range.
      {1.797693, false, 308, value(1.797693e308)},
      {1.8, false, 308, failed("\"1.800000e308\" is out of range")},
      {-9.99, false, 308, failed("\"-9.990000e308\" is out of range")},
      {1.5, false, kMaxInt, failed("\"1.500000e9223372036854775807\" is out of range")},
      {2.225074, true, 308, value(2.225074e-308)},
      {4.9, true, 324, value(kMinSubnormal)},
      {2.5, true, 324, value(kMinSubnormal)},
      {2.4, true, 324, value(0.0)},
      {-2.4, true, 324, value(-0.0)},
      {-1.0, true, kMaxInt, value(-0.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mantissa) + (c.negativeExponent ? "e-" : "e") +
                 std::to_string(c.exponent));
    EXPECT_EQ(decimal(c.mantissa, c.negativeExponent, c.exponent), c.expected);
    EXPECT_EQ(writtenDecimal(c.mantissa, c.negativeExponent, c.exponent), c.expected);
  }
}

// The lexer never makes these mantissas; they fail as their written forms do.
TEST(Exponent, NonFiniteDecimalMantissas) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const double m : {kInf, -kInf, nan, -nan}) {
    for (const std::int64_t exponent : std::initializer_list<std::int64_t>{0, 5, kMaxInt}) {
      const Outcome expected = writtenDecimal(m, true, exponent);
      EXPECT_FALSE(expected.ok);
      EXPECT_EQ(decimal(m, true, exponent), expected);
      EXPECT_EQ(decimal(m, false, exponent), writtenDecimal(m, false, exponent));
    }
  }
}

// Mantissas of every kind the lexer makes, over exponents of both signs up to 400, agree bit for
// bit with their written forms.
TEST(Exponent, AgreesWithTheWrittenForm) {
  std::mt19937_64 random(29);
  const auto below = [&](std::uint64_t n) { return random() % n; };
  // A random integer of 0 to 63 bits.
  const auto bits = [&] {
    const std::uint64_t n = below(64);
    return n == 0 ? std::int64_t(0) : std::int64_t(random() >> (64 - n));
  };
  const auto signed_ = [&](double v) { return below(2) != 0 ? -v : v; };
  for (int i = 0; i < 200000; ++i) {
    const bool negativeExponent = below(2) != 0;
    // Half the exponents are small, where the exact computation mostly applies.
    const auto exponent = std::int64_t(below(2) != 0 ? below(401) : below(41));
    const std::uint64_t kind = below(8);
    if (kind == 0) {
      const std::int64_t m = below(64) == 0 ? kMinInt : bits() * (below(2) != 0 ? -1 : 1);
      ASSERT_EQ(integer(m, negativeExponent, exponent),
                writtenInteger(m, negativeExponent, exponent))
          << m << (negativeExponent ? "e-" : "e") << exponent;
      continue;
    }
    double m = 0;
    switch (kind) {
      case 1:  // j/128, where odd j ties at the seventh place
        m = double(bits() >> below(24)) / 128;
        break;
      case 2:  // j/2^k
        m = std::ldexp(double(bits() >> 10), -int(below(80)));
        break;
      case 3:  // a decimal text's double: n / 10^d
        m = double(bits() >> 6) / std::pow(10.0, double(below(20)));
        break;
      case 4:  // near a tie at the seventh place, off it by the rounding of the division
        m = (double(bits() >> 20) + 0.5) / 1e6;
        break;
      case 5:  // any finite double
        do {
          m = std::bit_cast<double>(random());
        } while (!std::isfinite(m));
        break;
      case 6:  // any double from 2^-30 to 2^80
        m = std::ldexp(1.0 + double(random() >> 12) / 0x1p52, int(below(111)) - 30);
        break;
      default:  // a few digits
        m = double(below(100000)) / std::pow(10.0, double(below(7)));
        break;
    }
    m = signed_(m);
    ASSERT_EQ(decimal(m, negativeExponent, exponent), writtenDecimal(m, negativeExponent, exponent))
        << std::hexfloat << m << (negativeExponent ? " e-" : " e") << std::dec << exponent;
  }
}

}  // namespace
}  // namespace tuk::number
