#pragma once

#include <string_view>

#include "parse/engine.hpp"
#include "tuk/error.hpp"
#include "tuk/lexer.hpp"

namespace tuk {

// The error that ended a parse of input by parser over lex, with its place to fix and the notes
// that explain it.
Error explainError(tukLex& lex, const tukParserImpl& parser, std::string_view input);

}  // namespace tuk
