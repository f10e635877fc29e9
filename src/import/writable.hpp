#pragma once

#include <string_view>

namespace tuk::json {

// Why a text cannot be a tuk string or key that reads back as the same bytes.
enum class Unwritable {
  kNo,                 // it can
  kNul,                // it holds a code point 0, which ends a tuk text
  kOpenInterpolation,  // a "${" in it is never closed, and it does not end with a newline
};

// Whether a text (valid UTF-8) can be written as a tuk string or key. A quoted string cannot
// hold a "${" still open at its end, since the lexer would read the closing quote into it; a
// heredoc holds such a text, but only one that ends with a newline.
Unwritable CheckWritable(std::string_view text);

}  // namespace tuk::json
