#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tuk::number {

// Converts ASCII digits to a signed 64-bit integer. A text that begins with 0 is octal, any
// other decimal. On failure (a digit that the base does not have, or a value beyond the range)
// returns false and sets failure to a text that names the digits and says which.
bool toInt(std::string_view digits, std::int64_t& out, std::string& failure);

// Converts a decimal text (digits, an optional point, an optional exponent such as "e-5") to
// the nearest double. Values too small for a double round to zero or a subnormal, which is not
// a failure; a value beyond the double range returns false and sets failure.
bool toDouble(std::string_view text, double& out, std::string& failure);

// Appends v in fixed-point notation with six digits after the point, rounded ("1.500000").
void appendFixed6(std::string& out, double v);

}  // namespace tuk::number
