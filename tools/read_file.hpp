#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tuk::cli {

// The bytes of the file at path, or nothing and the reason they could not be read (from errno:
// "No such file or directory"). Reports nothing.
std::optional<std::string> readFile(const std::filesystem::path& path, std::string& reason);

}  // namespace tuk::cli
