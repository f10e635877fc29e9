#pragma once

#include <string>
#include <string_view>

#include "tuk/export.hpp"

namespace tuk {

// The forms in which GoString, the errors of the Checked reads and the tuk command show texts and
// floats to people, for messages that show them the same way. They are neither tuk text nor JSON:
// Print and ToJson write those.

// Appends s between double quotes. The quote and the backslash are escaped; \a \b \f \n \r \t \v
// stand for U+0007 to U+000D; other code points below U+0020, and U+007F, as \x and two
// lower-case hex digits; other code points that do not print (printing: general category L, M,
// N, P or S, or the space) as \u and four hex digits, or \U and eight. A byte that is not valid
// UTF-8 is written as \x and its two hex digits. Everything else is copied as it stands.
// This is debug quoting, not tuk syntax: a tuk string knows no escape but \" \\ and \n, so a
// quoted text with any other escape does not parse back to s.
TUK_API void AppendQuoted(std::string& out, std::string_view s);
// AppendQuoted into a new string.
TUK_API std::string Quote(std::string_view s);

// Appends the shortest decimal form of v that reads back to the same double. With x the
// decimal exponent of the first digit, the exponent form is used when x < -4 or x >= 6
// ("1e+06", "1.5e-05": the sign always, at least two exponent digits); otherwise the plain form
// with no trailing ".0" ("1", "0.5", "-0"). Infinities and NaN are "+Inf", "-Inf" and "NaN".
// Not tuk syntax either: "1" reads back as an int, "NaN" not at all.
TUK_API void AppendFloat(std::string& out, double v);
// AppendFloat into a new string.
TUK_API std::string FormatFloat(double v);

}  // namespace tuk
