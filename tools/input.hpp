#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tuk::cli {

// The bytes of the file at path, or of standard input for "-". On failure writes
// "tuk: cannot read PATH: REASON" to standard error (PATH made terminal-safe) and returns
// nothing.
std::optional<std::string> readInput(std::string_view path);

}  // namespace tuk::cli
