#pragma once

#include <string>
#include <string_view>

#include "tuk/lossless.hpp"

namespace tuk {

// Appends the text of a comment (a LineComment or BlockComment piece) as the formatter writes
// it: a line comment without the white space at its end, a block comment without the carriage
// returns right before each of its newlines. Its other bytes are kept as they are.
void appendComment(std::string& out, std::string_view text, PieceKind kind);

// The comments of a text, in order and as appendComment writes them, in one string: two texts
// give equal strings exactly when they hold the same comments in the same order.
std::string commentsOf(std::string_view text);

}  // namespace tuk
