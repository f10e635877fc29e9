#pragma once

#include <string_view>

#include "runner/runner.hpp"

namespace tuk::checks {

// Whether the check name str contains a match of the regular expression pat anywhere. The
// compiled expression is kept for the whole process and compiled again only when the pattern
// changes (or the last one did not compile); an invalid pattern gives the compiler's error.
runner::MatchResult matchString(std::string_view pat, std::string_view str);

// How many times matchString has compiled a pattern so far in this process.
int matchCompiles();

}  // namespace tuk::checks
