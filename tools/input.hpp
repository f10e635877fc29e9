#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tuk::cli {

// The bytes of the file at path, or of standard input for "-". On failure returns nothing and
// sets reason to the system's description ("No such file or directory").
std::optional<std::string> readInput(std::string_view path, std::string& reason);

}  // namespace tuk::cli
