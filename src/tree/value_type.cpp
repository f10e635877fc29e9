/*
 * Names a ValueType through a view of static storage, so the caller owns nothing: a slice of one
 * joined string for a named kind, an entry of a table for other values.
 */
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "tuk/value_type.hpp"

namespace tuk {

namespace {

constexpr std::string_view kNames =
    "ValueTypeUnknownValueTypeFloatValueTypeIntValueTypeStringValueTypeBoolValueTypeNil"
    "ValueTypeListValueTypeObject";
constexpr unsigned char kOffsets[] = {0, 16, 30, 42, 57, 70, 82, 95, 110};
constexpr std::size_t kNamed = sizeof kOffsets - 1;

// "ValueType(8)" to "ValueType(255)", made once, on first use.
const std::array<std::string, 256 - kNamed>& numbered() {
  static const auto names = [] {
    std::array<std::string, 256 - kNamed> n;
    for (std::size_t i = 0; i < n.size(); ++i) {
      n[i] = "ValueType(" + std::to_string(i + kNamed) + ")";
    }
    return n;
  }();
  return names;
}

}  // namespace

std::string_view String(ValueType t) {
  // The extra last offset keeps t + 1 in range; 2 takes 12 characters from 30, "ValueTypeInt".
  if (t < kNamed) return kNames.substr(kOffsets[t], kOffsets[t + 1] - kOffsets[t]);
  return numbered()[t - kNamed];
}

}  // namespace tuk
