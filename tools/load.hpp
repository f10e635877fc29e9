#pragma once

#include <optional>
#include <string_view>

#include "tuk/parse.hpp"

namespace tuk::cli {

// Reads and parses a file ("-" for standard input). On failure reports it on standard error,
// sets status (kFailed for a text that does not parse, kTrouble for a file that cannot be read
// or a parse that ran out of memory) and returns nothing.
std::optional<Root> load(std::string_view file, int& status);

}  // namespace tuk::cli
