#include "text/number.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "text/quoted_token.hpp"

namespace tuk::number {

namespace {

// The decimal exponent of the first significant digit of a decimal text, roughly: positive for
// values of 1 and more, negative below. Only its sign is used, to tell an overflow from an
// underflow, whose thresholds lie hundreds of orders of magnitude apart.
std::int64_t magnitude(std::string_view text) {
  std::size_t i = text.front() == '-' ? 1 : 0;
  std::int64_t digitsBeforePoint = 0;
  std::int64_t zerosAfterPoint = 0;
  bool significant = false;
  bool point = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    const char c = text[i];
    if (c == '.') {
      point = true;
    } else if (!significant && c == '0') {
      if (point) ++zerosAfterPoint;
    } else {
      significant = true;
      if (!point) ++digitsBeforePoint;
    }
  }
  std::int64_t exponent = 0;
  if (i < text.size()) {
    const std::string_view e = text.substr(i + 1);
    const bool negative = !e.empty() && e.front() == '-';
    // Stops growing near 10^18, far beyond any exponent that matters, so that neither the
    // digits nor the lead added below can overflow.
    constexpr std::int64_t kSaturated = 100'000'000'000'000'000;
    std::int64_t v = 0;
    for (char c : e.substr(negative ? 1 : 0)) {
      if (v < kSaturated) v = v * 10 + (c - '0');
    }
    exponent = negative ? -v : v;
  }
  const std::int64_t lead = digitsBeforePoint > 0 ? digitsBeforePoint : -zerosAfterPoint;
  return lead + exponent;
}

}  // namespace

bool toInt(std::string_view digits, std::int64_t& out, std::string& failure) {
  const bool octal = digits.size() > 1 && digits.front() == '0';
  const std::uint64_t base = octal ? 8 : 10;
  const std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max());
  std::uint64_t v = 0;
  bool range = false;
  for (char c : digits) {
    const auto d = std::uint64_t(c - '0');
    if (c < '0' || c > '9' || d >= base) {
      failure = quotedToken(digits) + " is malformed";
      return false;
    }
    if (v > (limit - d) / base) range = true;
    if (!range) v = v * base + d;
  }
  if (range || digits.empty()) {
    failure = quotedToken(digits) + (digits.empty() ? " is malformed" : " is out of range");
    return false;
  }
  out = std::int64_t(v);
  return true;
}

bool toDouble(std::string_view text, double& out, std::string& failure) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc{} && end == text.data() + text.size()) {
    out = v;
    return true;
  }
  if (ec == std::errc::result_out_of_range && end == text.data() + text.size()) {
    if (magnitude(text) <= 0) {
      // Too small for a double: the nearest one is zero, with the text's sign.
      out = text.front() == '-' ? -0.0 : 0.0;
      return true;
    }
    failure = quotedToken(text) + " is out of range";
    return false;
  }
  failure = quotedToken(text) + " is malformed";
  return false;
}

void appendFixed6(std::string& out, double v) {
  // The widest fixed form of a double: 309 integer digits, sign, point and six decimals.
  char buf[330];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  out.append(buf, r.ptr);
}

}  // namespace tuk::number
