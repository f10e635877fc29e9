/*
 * Builds a ValueType's name as a string the caller owns, cut from one joined constant by offsets.
 */
#include <string>
#include <string_view>

#include "tuk/value_type.hpp"

namespace tuk {

namespace {
constexpr std::string_view kNames =
    "ValueTypeUnknownValueTypeFloatValueTypeIntValueTypeStringValueTypeBoolValueTypeNil"
    "ValueTypeListValueTypeObject";
constexpr unsigned char kOffsets[] = {0, 16, 30, 42, 57, 70, 82, 95, 110};
}  // namespace

std::string String(ValueType t) {
  // The last offset only ends the final name, so 8 is already written as a number.
  if (t < sizeof(kOffsets) - 1) {
    return std::string(kNames.substr(kOffsets[t], kOffsets[t + 1] - kOffsets[t]));
  }
  return "ValueType(" + std::to_string(unsigned(t)) + ")";
}

}  // namespace tuk
