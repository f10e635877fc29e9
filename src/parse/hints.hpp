#pragma once

#include <string_view>

#include "parse/engine.hpp"
#include "parse/expected_tokens.hpp"
#include "parse/token_window.hpp"
#include "tuk/error.hpp"

namespace tuk {

// What a failed parse leaves to tell a usual slip by.
struct Slip {
  std::string_view input;                    // the text parsed
  const TokenWindow& tokens;                 // around the token that did not fit
  const tukSyntaxError* syntax = nullptr;    // the parser's error, if it met one
  const ExpectedTokens* expected = nullptr;  // what it could have taken there, with syntax
  const Error* lexed = nullptr;              // the lexer's error, when one ended the tokens
};

// Adds help notes to error for the slips that certainly made the parse fail: a comma or a
// semicolon between entries, a hexadecimal or binary number, a "+" sign, a decimal number written
// with a leading 0, ":" or nothing where "=" belongs, a string in single quotes or none, a number
// with a unit, a keyword in other letter cases, a block in a list, a keyword as a key, a
// byte-order mark. A slip that is only likely gets none, and neither does one whose mend would
// not read either (a number beyond the range). May move error.at to the slip.
void addHints(Error& error, const Slip& slip);

}  // namespace tuk
