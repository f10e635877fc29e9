#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tuk::json {

// The integer that a JSON integer's text (no fraction, no exponent) stands for, when tuk can
// write it: from -9223372036854775807 to 9223372036854775807. A tuk integer's digits are read
// before its sign, so -9223372036854775808 has none.
std::optional<std::int64_t> TukInteger(std::string_view text);

// The double nearest to a JSON number's text: zero, of the number's sign, for one too small for
// any double; nothing for one too large.
std::optional<double> NearestDouble(std::string_view text);

}  // namespace tuk::json
