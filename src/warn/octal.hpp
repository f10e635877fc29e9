#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tuk/position.hpp"
#include "tuk/warnings.hpp"

namespace tuk::warn {

// Adds the warning on a number's digits, which stand at `at` and have the value that the lexer
// gave them, when they are octal: more than one digit, the first of them 0.
void checkOctal(std::string_view digits, std::int64_t value, TextPosition at,
                std::vector<Warning>& out);

}  // namespace tuk::warn
