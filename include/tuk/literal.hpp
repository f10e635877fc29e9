#pragma once

#include <string>
#include <string_view>

#include "tuk/export.hpp"

namespace tuk {

// The tuk text of single values, as Print writes them: for programs that write tuk text of
// their own. Each reads back, through Parse, as the value it was given, with the exceptions
// that each one names.

// Appends text as a string: in double quotes with \" \\ and \n as its only escapes, or, for a
// text that a quoted string cannot hold (one with a "${" still open at its end), as a heredoc,
// which ends with the newline after its end marker. A text with a code point 0 or bytes that are
// not UTF-8 is written quoted all the same, and does not read back the same.
TUK_API void AppendTukString(std::string& out, std::string_view text);

// Appends a key: as an identifier where the lexer reads it back as that identifier, else as
// AppendTukString writes it.
TUK_API void AppendTukKey(std::string& out, std::string_view key);

// Appends a float as number text that reads back to the same double, the sign of zero
// included: "1500.0", "0.5", "-0.0", and with an exponent far from 1 ("1e308"). NaN and the
// infinities are written as "NaN", "+Inf" and "-Inf", which do not read back.
TUK_API void AppendTukFloat(std::string& out, double v);

}  // namespace tuk
