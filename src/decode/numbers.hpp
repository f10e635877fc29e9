#pragma once

#include <cstdint>
#include <string>

#include "tuk/decode/context.hpp"

namespace tuk {

// A number type in words, for messages: "a 16-bit unsigned integer", "an 8-bit signed integer",
// "a float", "a double", "a long double".
std::string numberWords(NumberKind kind);

// Whether an integer kind holds v.
bool fitsInteger(std::int64_t v, NumberKind kind);

}  // namespace tuk
