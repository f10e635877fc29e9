/*
 * Converts between duration text and whole nanoseconds. parseDuration strips the sign, adds up
 * number-and-unit parts as an unsigned magnitude and applies the sign at the end; formatDuration
 * goes the other way and likewise works on the magnitude. Unsigned arithmetic lets both handle the
 * most negative value, whose magnitude 2^63 does not fit a signed 64-bit integer.
 */
#include "runner/duration.hpp"

#include <cstdint>

namespace tuk::runner {
namespace {

constexpr std::uint64_t kSecond = 1'000'000'000;
constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;  // the magnitude of the most negative

std::optional<std::uint64_t> unitLength(std::string_view unit) {
  if (unit == "ns") return 1;
  if (unit == "us" || unit == "\u00b5s" || unit == "\u03bcs") return 1'000;
  if (unit == "ms") return 1'000'000;
  if (unit == "s") return kSecond;
  if (unit == "m") return 60 * kSecond;
  if (unit == "h") return 3600 * kSecond;
  return std::nullopt;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// v / scale in decimal, with the fraction's trailing zeros and a bare point left out.
std::string withFraction(std::uint64_t v, std::uint64_t scale) {
  std::string out = std::to_string(v / scale);
  std::string frac;
  // s is the weight of the next digit. With v = 1050 and scale = 1000, rest 50 gives 0 (s = 100),
  // then 5 (s = 10), and the zero rest ends the loop: "1.05".
  for (std::uint64_t rest = v % scale, s = scale / 10; rest != 0; rest %= s, s /= 10) {
    frac += static_cast<char>('0' + rest / s);
  }
  return frac.empty() ? out : out + "." + frac;
}

}  // namespace

std::optional<std::chrono::nanoseconds> parseDuration(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text == "0") return std::chrono::nanoseconds(0);
  if (text.empty()) return std::nullopt;

  std::uint64_t total = 0;
  while (!text.empty()) {
    std::uint64_t whole = 0;
    bool digits = false;
    for (; !text.empty() && isDigit(text[0]); text.remove_prefix(1), digits = true) {
      // Tested before multiplying, so whole never exceeds kLimit.
      if (whole > (kLimit - (text[0] - '0')) / 10) return std::nullopt;
      whole = whole * 10 + (text[0] - '0');
    }
    // The fraction keeps as many digits as fit; the rest cannot change the result.
    std::uint64_t frac = 0;
    double scale = 1;
    if (!text.empty() && text[0] == '.') {
      text.remove_prefix(1);
      bool full = false;
      for (; !text.empty() && isDigit(text[0]); text.remove_prefix(1), digits = true) {
        // Once frac has no room for another digit, later ones are consumed but change neither frac
        // nor scale, which must stay in step.
        if (full || frac > (kLimit - 9) / 10) {
          full = true;
          continue;
        }
        frac = frac * 10 + (text[0] - '0');
        scale *= 10;
      }
    }
    if (!digits) return std::nullopt;

    std::size_t unitEnd = 0;
    // A unit runs up to the next digit or point, so "1h30m" splits after the h.
    while (unitEnd < text.size() && !isDigit(text[unitEnd]) && text[unitEnd] != '.')
      ++unitEnd;
    std::optional<std::uint64_t> unit = unitLength(text.substr(0, unitEnd));
    if (!unit) return std::nullopt;
    text.remove_prefix(unitEnd);

    if (whole > kLimit / *unit) return std::nullopt;
    std::uint64_t part = whole * *unit;
    // For "1.5h" frac is 5 and scale 10, which adds half an hour to the whole one.
    part += static_cast<std::uint64_t>(static_cast<double>(frac) *
                                       (static_cast<double>(*unit) / scale));
    // part is compared first, since kLimit - part would wrap if part were larger.
    if (part > kLimit || total > kLimit - part) return std::nullopt;
    total += part;
  }
  if (negative) return std::chrono::nanoseconds(static_cast<std::int64_t>(0 - total));
  // 2^63 itself fits only as a negative value, so the positive one is refused.
  if (total == kLimit) return std::nullopt;
  return std::chrono::nanoseconds(static_cast<std::int64_t>(total));
}

std::string formatDuration(std::chrono::nanoseconds d) {
  std::int64_t n = d.count();
  if (n == 0) return "0s";
  // Negating after the cast avoids signed overflow for the most negative count.
  std::uint64_t u = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  std::string out = n < 0 ? "-" : "";
  if (u < 1'000) return out + std::to_string(u) + "ns";
  if (u < 1'000'000) return out + withFraction(u, 1'000) + "\u00b5s";
  if (u < kSecond) return out + withFraction(u, 1'000'000) + "ms";

  std::uint64_t seconds = u / kSecond;
  std::uint64_t hours = seconds / 3600;
  std::uint64_t minutes = seconds / 60 % 60;
  if (hours > 0) out += std::to_string(hours) + "h";
  if (hours > 0 || minutes > 0) out += std::to_string(minutes) + "m";
  return out + withFraction(seconds % 60 * kSecond + u % kSecond, kSecond) + "s";
}

}  // namespace tuk::runner
