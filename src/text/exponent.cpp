#include "text/exponent.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "text/number.hpp"

namespace tuk::number {

namespace {

__extension__ typedef unsigned __int128 Wide;

// Below 2^53 every integer is a double.
constexpr std::uint64_t kExactInteger = std::uint64_t(1) << 53;

// The powers of ten that a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = int(std::size(kPowersOfTen)) - 1;

// The powers of ten that can move into digits below 2^53 (10^16 is beyond).
constexpr auto kIntegerPowersOfTen = [] {
  std::array<std::uint64_t, 16> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i)
    powers[i] = powers[i - 1] * 10;
  return powers;
}();
constexpr int kLargestMovablePower = int(kIntegerPowersOfTen.size()) - 1;

// An exponent above this cannot reach the exact range whatever the digits: they lose at most 19
// trailing zeros, and their power of ten must end within [-22, 22 + 15].
constexpr std::int64_t kLargestExactExponent = 64;

void appendInt(std::string& out, std::int64_t v) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

// The number read back from its written form: text holds the mantissa, to which the exponent is
// added, "e" or "e-" and its digits. Every number that the exact computation does not cover
// comes here, which makes the two agree on every input by construction.
bool throughText(std::string& text, bool negativeExponent, std::int64_t exponent, double& out,
                 std::string& failure) {
  text += negativeExponent ? "e-" : "e";
  appendInt(text, exponent);
  return toDouble(text, out, failure);
}

// Sets out to digits × 10^(scale ± exponent), correctly rounded, where digits is not zero and
// exponent is not negative. Returns false, leaving out alone, unless the value takes a single
// rounding: digits below 2^53 (trailing zeros dropped if that helps) multiplied or divided by a
// power of ten that a double holds exactly. Both operands are then exact, and the one rounding
// of their product or quotient is the correct one; the result is a normal double, from 10^-22
// to below 2^53 × 10^22.
bool exactly(std::uint64_t digits, int scale, bool negativeExponent, std::int64_t exponent,
             double& out) {
  if (exponent > kLargestExactExponent) return false;
  int power = scale + (negativeExponent ? -int(exponent) : int(exponent));
  if (digits >= kExactInteger || power < -kLargestExactPower) {
    while (digits % 10 == 0) {
      digits /= 10;
      ++power;
    }
    if (digits >= kExactInteger) return false;
  }
  if (power < -kLargestExactPower) return false;
  if (power < 0) {
    out = double(digits) / kPowersOfTen[-power];
    return true;
  }
  if (power <= kLargestExactPower) {
    out = double(digits) * kPowersOfTen[power];
    return true;
  }
  // The excess of a larger power moves into the digits while they stay below 2^53.
  const int moved = power - kLargestExactPower;
  if (moved > kLargestMovablePower || digits > (kExactInteger - 1) / kIntegerPowersOfTen[moved])
    return false;
  out = double(digits * kIntegerPowersOfTen[moved]) * kPowersOfTen[kLargestExactPower];
  return true;
}

// The magnitude of a finite double rounded to six places, half to even, as digits × 10^scale:
// what its fixed form with six decimals writes. Exact, from the double's bits. Returns false if
// the digits do not fit 64 bits.
bool sixPlaces(std::uint64_t bits, std::uint64_t& digits, int& scale) {
  constexpr std::uint64_t kFraction = (std::uint64_t(1) << 52) - 1;
  const int biased = int(bits >> 52 & 0x7FF);
  std::uint64_t significand = bits & kFraction;
  // The magnitude is significand × 2^twos.
  int twos = -1074;
  if (biased != 0) {
    significand |= kFraction + 1;
    twos = biased - 1075;
  }
  digits = 0;
  scale = 0;
  if (significand == 0) return true;
  // Without trailing zero bits, a whole number has twos ≥ 0.
  if (twos < 0) {
    const int zeros = std::min(std::countr_zero(significand), -twos);
    significand >>= zeros;
    twos += zeros;
  }
  if (twos >= 0) {
    // A whole number: its decimals are zeros.
    if (std::bit_width(significand) + twos > 63) return false;
    digits = significand << twos;
    return true;
  }
  // significand × 10^6 / 2^shift, rounded. The numerator is below 2^73, so from a shift of 75
  // on the quotient is below a quarter and rounds to zero.
  const int shift = -twos;
  if (shift > 74) return true;
  const Wide numerator = Wide(significand) * 1000000;
  Wide quotient = numerator >> shift;
  const Wide rest = numerator - (quotient << shift);
  const Wide half = Wide(1) << (shift - 1);
  if (rest > half || (rest == half && (quotient & 1) != 0)) ++quotient;
  if ((quotient >> 64) != 0) return false;
  digits = std::uint64_t(quotient);
  scale = -6;
  return true;
}

}  // namespace

bool scaleInteger(std::int64_t mantissa, bool negativeExponent, std::int64_t exponent, double& out,
                  std::string& failure) {
  if (exponent >= 0) {
    // Zero times any power of ten is zero, however large the exponent.
    if (mantissa == 0) {
      out = 0.0;
      return true;
    }
    const bool negative = mantissa < 0;
    const std::uint64_t magnitude =
        negative ? 0 - std::uint64_t(mantissa) : std::uint64_t(mantissa);
    double v = 0;
    if (exactly(magnitude, 0, negativeExponent, exponent, v)) {
      out = negative ? -v : v;
      return true;
    }
  }
  std::string text;
  appendInt(text, mantissa);
  return throughText(text, negativeExponent, exponent, out, failure);
}

bool scaleDecimal(double mantissa, bool negativeExponent, std::int64_t exponent, double& out,
                  std::string& failure) {
  const auto bits = std::bit_cast<std::uint64_t>(mantissa);
  const bool finite = (bits >> 52 & 0x7FF) != 0x7FF;
  std::uint64_t digits = 0;
  int scale = 0;
  if (finite && exponent >= 0 && sixPlaces(bits, digits, scale)) {
    const bool negative = (bits >> 63) != 0;
    // A mantissa that rounds to zero keeps its sign, "-0.000000", whatever the exponent.
    if (digits == 0) {
      out = negative ? -0.0 : 0.0;
      return true;
    }
    double v = 0;
    if (exactly(digits, scale, negativeExponent, exponent, v)) {
      out = negative ? -v : v;
      return true;
    }
  }
  std::string text;
  appendFixed6(text, mantissa);
  return throughText(text, negativeExponent, exponent, out, failure);
}

}  // namespace tuk::number
