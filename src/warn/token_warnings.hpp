#pragma once

#include <string_view>
#include <vector>

#include "tuk/warnings.hpp"

namespace tuk::warn {

// Adds the warnings on the tokens of text, which it reads with the lexer: octal numbers and
// indented heredoc end markers, in the order of the text.
void tokenWarnings(std::string_view text, std::vector<Warning>& out);

}  // namespace tuk::warn
