#pragma once

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <type_traits>

#include "tuk/encode/encoder.hpp"
#include "tuk/format.hpp"
#include "tuk/literal.hpp"

namespace tuk {

namespace encoding {

// Why a duration has no exact tuk text.
enum class DurationFault {
  kNone,
  kNotDecimal,     // its seconds have no decimal form (a third of a second)
  kTooManyDigits,  // a duration text reads 19 significant digits at most
};

// Appends the text of a duration of count units of num/den seconds (negated when negative) that
// Decode reads back exactly: a whole number of seconds as an integer ("90"), else a string of
// the number in the largest of s, ms, us and ns that holds it whole ("1500ms", "750us"), or in
// ns with a fraction. A number needing more than the 19 significant digits that a duration text
// reads takes the next unit up, with a fraction.
inline DurationFault AppendExactDuration(std::string& out, bool negative, std::uint64_t count,
                                         std::uint64_t num, std::uint64_t den) {
  if (count == 0) {
    out += '0';
    return DurationFault::kNone;
  }
  const auto multiply = [](std::uint64_t& a, std::uint64_t b) {
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a) return false;
    a *= b;
    return true;
  };
  std::int64_t exponent = 0;
  const auto stripTens = [&](std::uint64_t& v) {
    for (; v % 10 == 0; v /= 10)
      ++exponent;
  };
  // count * num / den seconds as digits * 10^exponent: with the fraction reduced, a decimal
  // exactly when den is made of twos and fives, each of which a matching factor makes a ten.
  std::uint64_t common = std::gcd(num, den);
  num /= common;
  den /= common;
  common = std::gcd(count, den);
  count /= common;
  den /= common;
  int twos = 0;
  int fives = 0;
  for (; den % 2 == 0; den /= 2)
    ++twos;
  for (; den % 5 == 0; den /= 5)
    ++fives;
  if (den != 1) return DurationFault::kNotDecimal;
  const int places = std::max(twos, fives);
  exponent -= places;
  std::uint64_t digits = count;
  stripTens(digits);
  stripTens(num);
  if (!multiply(digits, num)) return DurationFault::kTooManyDigits;
  for (int i = twos; i < places; ++i) {
    if (!multiply(digits, 2)) return DurationFault::kTooManyDigits;
  }
  for (int i = fives; i < places; ++i) {
    if (!multiply(digits, 5)) return DurationFault::kTooManyDigits;
  }
  stripTens(digits);

  if (exponent >= 0) {
    std::uint64_t whole = digits;
    bool fits = true;
    for (std::int64_t i = 0; i < exponent && fits; ++i)
      fits = multiply(whole, 10);
    // A tuk integer's digits are read before its sign: -2^63 is no integer.
    if (fits && whole <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
      if (negative) out += '-';
      out += std::to_string(whole);
      return DurationFault::kNone;
    }
  }
  static constexpr struct {
    std::int64_t exponent;
    std::string_view name;
  } kUnits[] = {{0, "s"}, {-3, "ms"}, {-6, "us"}, {-9, "ns"}};
  constexpr std::size_t kMaxDigits = 19;
  const std::string number = std::to_string(digits);
  const auto significant = [&](std::size_t unit) {
    const std::int64_t zeros = exponent - kUnits[unit].exponent;
    return number.size() + std::size_t(std::max<std::int64_t>(zeros, 0));
  };
  std::size_t unit = 0;
  while (unit + 1 < std::size(kUnits) && kUnits[unit].exponent > exponent)
    ++unit;
  if (significant(unit) > kMaxDigits && unit > 0) --unit;
  if (significant(unit) > kMaxDigits) return DurationFault::kTooManyDigits;

  std::string text = negative ? "-" : "";
  const std::int64_t shift = exponent - kUnits[unit].exponent;
  if (shift >= 0) {
    text += number;
    text.append(std::size_t(shift), '0');
  } else if (const auto places = std::size_t(-shift); number.size() > places) {
    text.append(number, 0, number.size() - places);
    text += '.';
    text.append(number, number.size() - places);
  } else {
    text += "0.";
    text.append(places - number.size(), '0');
    text += number;
  }
  text += kUnits[unit].name;
  AppendTukString(out, text);
  return DurationFault::kNone;
}

// A unit of a duration text: its name, and the whole seconds it is (1 for those below a second).
struct DurationUnit {
  std::string_view name;
  std::uint64_t seconds = 1;
};

// The unit of a duration text that is num/den seconds; none (an empty name) when no unit is, and
// for a second, as a number of seconds needs no unit.
constexpr DurationUnit UnitOf(std::intmax_t num, std::intmax_t den) {
  if (num == 1 && den == 1'000'000'000) return {"ns"};
  if (num == 1 && den == 1'000'000) return {"us"};
  if (num == 1 && den == 1'000) return {"ms"};
  if (num == 60 && den == 1) return {"m", 60};
  if (num == 3600 && den == 1) return {"h", 3600};
  if (num == 86400 && den == 1) return {"d", 86400};
  return {};
}

// The decimal digits d1.d2...dk of a finite double and the exponent of d1: the shortest that
// read back as it, or with a precision, that many digits after d1 (trailing zeros dropped).
struct FloatDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;

  explicit FloatDigits(double v, int precision = -1) {
    char buf[40];  // "-1.2345678901234567e-308"
    const auto format = std::chars_format::scientific;
    const char* const end = precision < 0
                                ? std::to_chars(buf, buf + sizeof buf, v, format).ptr
                                : std::to_chars(buf, buf + sizeof buf, v, format, precision).ptr;
    const char* p = buf;
    negative = *p == '-';
    if (negative) ++p;
    for (; *p != 'e'; ++p) {
      if (*p != '.') digits += *p;
    }
    while (digits.size() > 1 && digits.back() == '0')
      digits.pop_back();
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, end, exponent);
  }

  // The number, to a long double's rounding.
  long double value() const {
    const long double magnitude = static_cast<long double>(std::stoull(digits)) *
                                  std::pow(10.0L, exponent - static_cast<int>(digits.size()) + 1);
    return negative ? -magnitude : magnitude;
  }
};

// Appends a floating count of unit as a duration text that reads back to the same number of
// that unit: its digits without an exponent, which a duration text does not take ("1.5ms",
// "0.00025us", "1500ms"). False, appending nothing, for one beyond what a duration text reads
// exactly: 19 significant digits, whose number (its point left out) times the unit's seconds
// fits 64 bits.
inline bool AppendFloatDuration(std::string& out, double count, DurationUnit unit) {
  // The shortest digits, unless they lie near the midpoint between count and a neighbour: Decode
  // scales a duration to seconds and back in long double arithmetic, whose error, if slight,
  // might then round to the neighbour. Seventeen digits lie well within.
  FloatDigits d(count);
  const long double gap =
      std::min(count - std::nextafter(count, -HUGE_VAL), std::nextafter(count, HUGE_VAL) - count);
  if (std::fabs(d.value() - count) > gap / 4) d = FloatDigits(count, 16);

  const auto k = static_cast<int>(d.digits.size());
  constexpr int kMaxDigits = 19;
  if (d.exponent >= kMaxDigits) return false;
  std::uint64_t number = 0;  // the digits the text reads, trailing zeros included
  for (int i = 0; i < std::max(k, d.exponent + 1); ++i)
    number = number * 10 + std::uint64_t(i < k ? d.digits[std::size_t(i)] - '0' : 0);
  if (number > std::numeric_limits<std::uint64_t>::max() / unit.seconds) return false;
  std::string text = d.negative ? "-" : "";
  if (d.exponent >= k - 1) {
    text += d.digits;
    text.append(std::size_t(d.exponent - (k - 1)), '0');
  } else if (d.exponent >= 0) {
    text.append(d.digits, 0, std::size_t(d.exponent + 1));
    text += '.';
    text.append(d.digits, std::size_t(d.exponent + 1));
  } else {
    text += "0.";
    text.append(std::size_t(-d.exponent - 1), '0');
    text += d.digits;
  }
  text += unit.name;
  AppendTukString(out, text);
  return true;
}

}  // namespace encoding

// A duration as Decode reads it back. An integer count exactly (encoding::AppendExactDuration:
// 90, "1500ms", "750us"), or an error where no text holds it exactly (a count of thirds of a
// second that is no whole second, a count beyond 2^63 - 1). A floating count as a float number
// of seconds (2.5), or for a unit that a duration text names as a text in it ("1.5ms"): both read
// back exactly; that of a unit with no name, to the rounding of its conversion to seconds.
// A duration below zero is written as it is, though Decode reads one only into a field marked
// tuk::negative_allowed.
template <class Rep, class Period>
requires std::is_arithmetic_v<Rep> &&
    (!std::is_same_v<Rep, bool>)struct Encoder<std::chrono::duration<Rep, Period>> {
  static void encode(const std::chrono::duration<Rep, Period>& value, Encoded& out,
                     EncodeContext& ctx) {
    if constexpr (std::is_floating_point_v<Rep>) {
      encodeFloating(value.count(), out, ctx);
    } else {
      encodeWhole(value.count(), out, ctx);
    }
  }

 private:
  // A floating count: of seconds as a float; of a unit that a duration text names as a text
  // ("1.5ms"), which reads back exactly; of any other unit, or beyond the digits that a text
  // takes, as a float number of seconds, which reads back to the count but for the rounding of
  // the conversion from one unit to the other.
  static void encodeFloating(Rep count, Encoded& out, EncodeContext& ctx) {
    const auto v = static_cast<double>(count);
    if (!std::isfinite(v)) {
      ctx.fail(shown(FormatFloat(v)) + " cannot be written: a tuk float is finite");
      return;
    }
    constexpr encoding::DurationUnit unit = encoding::UnitOf(Period::num, Period::den);
    if (unit.name.empty() || !encoding::AppendFloatDuration(out.text, v, unit)) {
      const auto seconds =
          static_cast<double>(static_cast<long double>(count) * Period::num / Period::den);
      if (!std::isfinite(seconds)) {
        ctx.fail(shown(FormatFloat(v)) + " is beyond what a tuk float holds in seconds");
        return;
      }
      AppendTukFloat(out.text, seconds);
    }
    out.kind = Encoded::Kind::Scalar;
  }

  // An integer count, exactly.
  static void encodeWhole(Rep count, Encoded& out, EncodeContext& ctx) {
    bool negative = false;
    auto magnitude = static_cast<std::uint64_t>(count);
    if constexpr (std::is_signed_v<Rep>) {
      negative = count < 0;
      if (negative) magnitude = 0 - magnitude;
    }
    // Decode counts in a 64-bit signed integer.
    if (magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max()) + negative) {
      ctx.fail(shown(std::to_string(count)) + " is beyond what a tuk duration holds");
      return;
    }
    std::string text;
    switch (encoding::AppendExactDuration(text, negative, magnitude, Period::num, Period::den)) {
      case encoding::DurationFault::kNone:
        out.kind = Encoded::Kind::Scalar;
        out.text = std::move(text);
        return;
      case encoding::DurationFault::kNotDecimal:
        ctx.fail(shown(std::to_string(count)) + " has no exact decimal number of seconds");
        return;
      case encoding::DurationFault::kTooManyDigits:
        ctx.fail(shown(std::to_string(count)) + " needs more digits than a tuk duration reads");
        return;
    }
  }

  // The duration of count in words, for messages: "a duration of 90 s", "a duration of 1
  // (units of 1/3 s)".
  static std::string shown(const std::string& count) {
    std::string out = "a duration of " + count;
    if (Period::num == 1 && Period::den == 1) return out + " s";
    out += " (units of " + std::to_string(Period::num);
    if (Period::den != 1) out += '/' + std::to_string(Period::den);
    return out + " s)";
  }
};

}  // namespace tuk
