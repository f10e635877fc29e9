#pragma once

#include <string_view>

#include "tuk/error.hpp"

namespace tuk::cli {

// Writes a parse error to standard error in three lines: "FILE: MESSAGE", the source line that
// the error names, and a caret under the error's column. Columns count code points; the caret
// line has a tab wherever the source line has one before the column, so that the two line up.
// A line that the text does not have (0, or past its end) shows as an empty line.
void reportError(std::string_view file, std::string_view text, const Error& err);

}  // namespace tuk::cli
