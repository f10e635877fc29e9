#pragma once

#include <cstddef>
#include <string_view>

#include "tuk/position.hpp"

namespace tuk {

// Where byte `offset` of text stands, as the lexer counts places: its line from 1, and its
// column, the code points of its line up to and including it (a byte that is not UTF-8 counting
// as one).
TextPosition placeAt(std::string_view text, std::size_t offset);

}  // namespace tuk
