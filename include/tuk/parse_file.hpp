#pragma once

#include <filesystem>

#include "tuk/export.hpp"
#include "tuk/parse.hpp"

namespace tuk {

// Reads the whole file at path and parses its text as Parse does; the tree keeps no reference to
// the file or its text. A file that cannot be read (missing, a folder, no permission) gives err
// with the message "cannot read PATH: REASON", REASON as the system words it ("No such file or
// directory"), and line and column 0, which no parse error has; running out of memory gives
// "out of memory", also at line and column 0. Never throws.
//
// Safe to call from many threads: files are read side by side and parsed in turn, as Parse does.
TUK_API ParseResult ParseFile(const std::filesystem::path& path);

}  // namespace tuk
