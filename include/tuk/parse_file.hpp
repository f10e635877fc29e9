#pragma once

#include <filesystem>

#include "tuk/export.hpp"
#include "tuk/parse.hpp"

namespace tuk {

// Reads the file at path and parses its text as Parse does. A file that cannot be read (missing,
// a folder, no permission) gives err with the message "cannot read PATH: REASON", REASON as the
// system words it ("No such file or directory"), and line and column 0, which no parse error has;
// running out of memory gives "out of memory", also at line and column 0. Never throws.
TUK_API ParseResult ParseFile(const std::filesystem::path& path);

}  // namespace tuk
