#pragma once

#include <optional>
#include <string_view>

#include "tuk/position.hpp"
#include "tuk/syntax.hpp"

namespace tuk::syntax {

// Read, for a text already known to parse: it is not parsed again. Nothing when it holds a
// code point 0 where a token would begin, where the parse stops but the pieces go on.
std::optional<Text> readParsed(std::string_view text);

// readParsed of the entries that stand in [begin, end) of a text that parses: begin is where an
// entry of the top level starts, at start, and end is the end of the text or where another such
// entry starts. Entries and tokens have their places in the whole text. Linear in the stretch.
std::optional<Text> readStretch(std::string_view text, std::size_t begin, std::size_t end,
                                TextPosition start);

}  // namespace tuk::syntax
