#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tuk::cli {

// Writes "tuk: cannot ACTION PATH: REASON" to standard error, PATH made terminal-safe.
void reportCannot(std::string_view action, std::string_view path, std::string_view reason);

// Writes "tuk: cannot read PATH: REASON" to standard error, REASON taken from errno.
void reportUnreadable(std::string_view path);

// The bytes of the file at path, or of standard input for "-". On failure reports it (see
// reportUnreadable) and returns nothing.
std::optional<std::string> readInput(std::string_view path);

// The bytes left in f, which path names; on failure reports it and returns nothing.
std::optional<std::string> readAll(std::FILE* f, std::string_view path);

}  // namespace tuk::cli
