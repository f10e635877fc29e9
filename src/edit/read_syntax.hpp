#pragma once

#include <optional>
#include <string_view>

#include "tuk/syntax.hpp"

namespace tuk::syntax {

// Read, for a text already known to parse: it is not parsed again. Nothing when it holds a
// code point 0 where a token would begin, where the parse stops but the pieces go on.
std::optional<Text> readParsed(std::string_view text);

}  // namespace tuk::syntax
