/*
 * Turns a text such as "1m30s" into one exact decimal count of seconds. A sign is taken off first;
 * then each pass of the loop strips a number and its unit from the front of the text, scales the
 * number to seconds and adds it to a running total. The digits stay in 64 bits beside a power of
 * ten, so a sum that does not fit fails instead of being rounded.
 */
#include "decode/duration_text.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include "tuk/format.hpp"

namespace tuk {

namespace {

struct Unit {
  std::string_view name;
  std::uint64_t multiplier;  // with exponent, the unit in seconds: multiplier * 10^exponent
  int exponent;
};

constexpr Unit kUnits[] = {
    {"ns", 1, -9}, {"us", 1, -6}, {"\u00B5s", 1, -6}, {"ms", 1, -3},
    {"s", 1, 0},   {"m", 60, 0},  {"h", 3600, 0},     {"d", 86400, 0},
};

constexpr std::string_view kUnitList = " (units: ns, us, ms, s, m, h, d)";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

Checked<Decimal> ParseDurationText(std::string_view text) {
  using Result = Checked<Decimal>;
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Also catches a sign with nothing after it.
  if (text.empty()) return Result::Failure("expected numbers with units, as \"1m30s\"");
  Decimal total;
  while (!text.empty()) {
    // A number: its significant digits, and the places after its point. Leading zeros are no
    // significant digits: "0.000001" has one.
    std::uint64_t value = 0;
    std::size_t places = 0;
    bool digits = false;
    bool point = false;
    int significant = 0;
    std::size_t n = 0;
    for (; n < text.size(); ++n) {
      const char c = text[n];
      if (c == '.' && !point) {
        point = true;
        continue;
      }
      if (!isDigit(c)) break;
      digits = true;
      if (point) ++places;
      // The place was counted just above, so "0.05s" still gives 5 with 2 places, 5 * 10^-2.
      if (value == 0 && c == '0') continue;
      // Any 19 digits fit 64 unsigned bits, so the step below cannot overflow.
      if (++significant > 19) return Result::Failure("too many digits to read exactly");
      value = value * 10 + std::uint64_t(c - '0');
    }
    if (!digits) return Result::Failure("expected numbers with units, as \"1m30s\"");
    Decimal term = WithPlaces(value, places);
    const std::string_view number = text.substr(0, n);
    text.remove_prefix(n);
    // Its unit: everything up to the next number.
    std::size_t u = 0;
    // The unit is taken whole before the lookup, so "5ms" is never read as minutes.
    while (u < text.size() && !isDigit(text[u]) && text[u] != '.')
      ++u;
    const std::string_view unit = text.substr(0, u);
    text.remove_prefix(u);
    if (unit.empty()) {
      std::string message = "a unit must follow ";
      message += number;
      message += kUnitList;
      return Result::Failure(std::move(message));
    }
    const Unit* found = nullptr;
    for (const Unit& known : kUnits) {
      if (known.name == unit) found = &known;
    }
    if (!found) {
      std::string message = "unknown unit ";
      message += Quote(unit);
      message += kUnitList;
      return Result::Failure(std::move(message));
    }
    if (term.digits > UINT64_MAX / found->multiplier) {
      return Result::Failure("too many digits to read exactly");
    }
    // "1.5h" is 15 * 10^-1, which becomes 54000 * 10^-1: 5400 seconds.
    term.digits *= found->multiplier;
    term.exponent += found->exponent;
    const auto sum = AddMagnitudes(total, term);
    if (!sum) return Result::Failure("too many digits to read exactly");
    total = *sum;
  }
  // Set last, as one sign covers the whole sum: "-1m30s" is -90.
  total.negative = negative;
  return total;
}

}  // namespace tuk
