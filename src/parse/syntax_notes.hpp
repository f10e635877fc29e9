#pragma once

#include <string_view>

#include "parse/engine.hpp"
#include "tuk/error.hpp"

namespace tuk {

// Adds to a syntax error the notes that explain it: which bracket the text left open, when the
// text ends or the other kind of closing bracket comes while one is, and what the parser would
// have accepted where it stopped, and what it found there. input is the text that was parsed.
void addSyntaxNotes(Error& error, const tukSyntaxError& syntax, std::string_view input);

}  // namespace tuk
