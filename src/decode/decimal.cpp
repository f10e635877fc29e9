#include "decode/decimal.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "tuk/format.hpp"

namespace tuk {

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

bool multiply(std::uint64_t& a, std::uint64_t b) {
  if (a != 0 && b > kMax / a) return false;
  a *= b;
  return true;
}

std::uint64_t tenTo(std::int64_t n) {
  std::uint64_t p = 1;
  while (n-- > 0)
    p *= 10;
  return p;
}

// Moves trailing zeros of the digits into the exponent.
void normalise(Decimal& d) {
  if (d.digits == 0) {
    d.exponent = 0;
    return;
  }
  while (d.digits % 10 == 0) {
    d.digits /= 10;
    ++d.exponent;
  }
}

// Appends 10^n (n >= 0) as factors that each fit 64 bits.
void pushPowerOfTen(std::vector<std::uint64_t>& factors, std::int64_t n) {
  for (; n > 0; n -= 18)
    factors.push_back(tenTo(n < 18 ? n : 18));
}

}  // namespace

Decimal WithPlaces(std::uint64_t digits, std::size_t places) {
  constexpr std::size_t kHeld = 100'000'000'000'000'000;
  return {false, digits, -std::int64_t(places < kHeld ? places : kHeld)};
}

std::optional<Decimal> DecimalOf(double number) {
  if (!std::isfinite(number)) return std::nullopt;
  // The shortest form: "-1.5", "1e+06", "2.5e-07"; at most 17 significant digits.
  const std::string text = FormatFloat(number);
  Decimal out;
  std::size_t i = 0;
  if (text[i] == '-') {
    out.negative = true;
    ++i;
  }
  bool afterPoint = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      afterPoint = true;
      continue;
    }
    out.digits = out.digits * 10 + std::uint64_t(text[i] - '0');
    if (afterPoint) --out.exponent;
  }
  if (i < text.size()) out.exponent += std::stoi(text.substr(i + 1));
  normalise(out);
  return out;
}

std::optional<Decimal> AddMagnitudes(Decimal a, Decimal b) {
  // Both to the smaller exponent, then add.
  Decimal& high = a.exponent > b.exponent ? a : b;
  const Decimal& low = a.exponent > b.exponent ? b : a;
  for (; high.exponent > low.exponent && high.digits != 0; --high.exponent) {
    if (!multiply(high.digits, 10)) return std::nullopt;
  }
  if (high.digits > kMax - low.digits) return std::nullopt;
  Decimal sum{a.negative, high.digits + low.digits, low.exponent};
  normalise(sum);
  return sum;
}

Scaled ScaleExactly(Decimal value, std::uint64_t num, std::uint64_t den) {
  // Far from 1 the outcome shows without the arithmetic: digits * den is below 10^40, so a value
  // below 10^-40 is a fraction (of any unit, num being at least 1); num is below 10^20, so one
  // above 10^40 is beyond 2^63 units.
  constexpr std::int64_t kFar = 40;
  if (value.digits != 0 && value.exponent < -kFar) return {Scaled::kFraction, 0};
  if (value.digits != 0 && value.exponent > kFar) return {Scaled::kTooLarge, 0};
  // digits * 10^exponent * den / num as factors above and below the line; cancelling each
  // factor below against every one above leaves the factors below coprime with those above, so
  // the quotient is whole exactly when all below are 1.
  std::vector<std::uint64_t> above{value.digits, den};
  std::vector<std::uint64_t> below{num};
  pushPowerOfTen(value.exponent >= 0 ? above : below, std::abs(value.exponent));
  for (std::uint64_t& b : below) {
    for (std::uint64_t& a : above) {
      const std::uint64_t g = std::gcd(a, b);
      if (g > 1) {
        a /= g;
        b /= g;
      }
    }
    if (b != 1) return {Scaled::kFraction, 0};
  }
  std::uint64_t product = 1;
  for (const std::uint64_t a : above) {
    if (!multiply(product, a)) return {Scaled::kTooLarge, 0};
  }
  const std::uint64_t limit =
      std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (value.negative ? 1 : 0);
  if (product > limit) return {Scaled::kTooLarge, 0};
  // 0 - product in unsigned arithmetic, so that 2^63 becomes INT64_MIN without overflow.
  return {Scaled::kWhole, std::int64_t(value.negative ? 0 - product : product)};
}

long double ScaleApproximately(Decimal value, std::uint64_t num, std::uint64_t den) {
  const long double v = (long double)value.digits * std::pow(10.0L, value.exponent) *
                        (long double)den / (long double)num;
  return value.negative ? -v : v;
}

}  // namespace tuk
