#pragma once

#include <string_view>
#include <vector>

#include "tuk/position.hpp"
#include "tuk/warnings.hpp"

namespace tuk::warn {

// Adds a warning for each line of a heredoc's body that holds its end marker indented, which
// does not end it. heredoc is the heredoc's source as the lexer read it, from its "<<" to its end
// marker, and `at` the place of its "<<".
void checkHeredocMarkers(std::string_view heredoc, TextPosition at, std::vector<Warning>& out);

}  // namespace tuk::warn
