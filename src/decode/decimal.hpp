#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tuk {

// An exact decimal number: digits * 10^exponent, negated when negative.
struct Decimal {
  bool negative = false;
  std::uint64_t digits = 0;
  std::int64_t exponent = 0;

  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// digits * 10^-places: the number that digits written with places of them after a point stand
// for. Places are held at 10^17, beyond what any text has, so that exponents stay far from
// overflow however long the text.
Decimal WithPlaces(std::uint64_t digits, std::size_t places);

// The digits and exponent of number written as the shortest decimal that reads back to it
// (0.1 is 1 * 10^-1, not the binary fraction nearest to it); nothing for an infinity or NaN.
std::optional<Decimal> DecimalOf(double number);

// a + b with the sign of a (both are taken as non-negative), exactly; nothing when the digits
// do not fit 64 bits. Trailing zeros move into the exponent.
std::optional<Decimal> AddMagnitudes(Decimal a, Decimal b);

// value * den / num as a whole number, or why not: it is not whole, or its magnitude is beyond
// 2^63 - 1 (2^63 when negative). num and den are positive.
struct Scaled {
  enum Outcome { kWhole, kFraction, kTooLarge } outcome = kWhole;
  std::int64_t whole = 0;
};
Scaled ScaleExactly(Decimal value, std::uint64_t num, std::uint64_t den);

// value * den / num, rounded to a long double.
long double ScaleApproximately(Decimal value, std::uint64_t num, std::uint64_t den);

}  // namespace tuk
