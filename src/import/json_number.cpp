#include "import/json_number.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace tuk::json {

namespace {

// Whether a number's text, too large or too small for a double, is too small: whether its
// first significant digit stands after the decimal point once the exponent is applied. Only
// its sign matters, so the exponent's value is kept from overflowing.
bool tooSmall(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  std::int64_t exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = text.substr(e + 1);
    const bool negative = digits.starts_with('-');
    if (digits.starts_with('-') || digits.starts_with('+')) digits.remove_prefix(1);
    constexpr std::int64_t kCap = std::int64_t{1} << 40;  // far beyond any mantissa's length
    for (char c : digits) {
      if (exponent < kCap) exponent = exponent * 10 + (c - '0');
    }
    if (negative) exponent = -exponent;
  }
  // The place of the first significant digit: 0 for the ones, -1 for tenths.
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::size_t firstWhole = whole.find_first_not_of("-0");
  std::int64_t place = 0;
  if (firstWhole != std::string_view::npos) {
    place = std::int64_t(whole.size() - firstWhole) - 1;
  } else if (point != std::string_view::npos) {
    const std::size_t firstFraction = mantissa.find_first_not_of('0', point + 1);
    if (firstFraction == std::string_view::npos) return true;  // zero, which is never out of range
    place = -std::int64_t(firstFraction - point);
  }
  return place + exponent < 0;
}

}  // namespace

std::optional<std::int64_t> TukInteger(std::string_view text) {
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (v == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
  return v;
}

std::optional<double> NearestDouble(std::string_view text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc() && end == text.data() + text.size()) return v;
  if (ec == std::errc::result_out_of_range && tooSmall(text)) {
    return text.starts_with('-') ? -0.0 : 0.0;
  }
  return std::nullopt;
}

}  // namespace tuk::json
