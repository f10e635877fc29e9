#pragma once

#include "parse/engine.hpp"
#include "parse/expected_tokens.hpp"
#include "parse/token_window.hpp"
#include "tuk/error.hpp"

namespace tuk {

// Adds to a syntax error the notes that explain it: which bracket the text left open, when the
// text ends, the other kind of closing bracket comes or a list meets a new entry while one is;
// what the parser would have accepted where it stopped (as expected tells), and what it found
// there. tokens are those around the one that did not fit.
void addSyntaxNotes(Error& error, const tukSyntaxError& syntax, const ExpectedTokens& expected,
                    const TokenWindow& tokens);

}  // namespace tuk
