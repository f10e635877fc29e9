#pragma once

#include <string>
#include <string_view>

namespace tuk {

// Appends text as a string token that the lexer reads back to the same bytes: in double quotes
// with \" \\ and \n as the only escapes (every other byte as it stands) where the quoted form
// can carry it, else as a heredoc with a marker that begins none of its lines. The quoted form
// cannot carry a "${" whose interpolation is still open at the end, since that interpolation
// would take in the closing quote; the heredoc form carries only texts that are empty or end with
// a newline. Every text the lexer makes fits one of the two; what fits neither (and texts with a
// code point 0 or bytes that are not UTF-8, which no lexer value holds) is written quoted anyway
// and does not read back the same. A heredoc ends with the newline after its end marker.
void appendText(std::string& out, std::string_view text);

// Whether the lexer, reading text between quotes with \" \\ and \n escaped, would still be
// inside a "${" interpolation at the closing quote. Escapes never make a brace or a "$", and
// every other byte stands for itself (no multi-byte code point holds an ASCII byte), so the
// interpolation depth is followed on the text's own bytes.
bool leavesInterpolationOpen(std::string_view text);

// Appends a key: as an identifier where the lexer reads it back as that IDENTIFIER, else as
// appendText writes it.
void appendKey(std::string& out, std::string_view key);

// Appends a float as number text that reads back to the same double, sign of zero included: in
// plain digits with a point ("1500.0", "0.0000001", "-0.0") from 1e-7 up to 1e21 in magnitude,
// and beyond that range with an exponent, whose form is always the shorter one there: the
// shortest digits that read back, as "1e308", "2.5e-300" or, where the digits do not fit the six
// places after the point that an exponent keeps of a mantissa with a point, as an integer
// mantissa ("12345678e293"). A "-" before the number carries the sign. Where no exponent form
// reads back exactly, plain digits again. NaN and the infinities are written as "NaN", "+Inf"
// and "-Inf", which do not read back.
void appendNumber(std::string& out, double v);

}  // namespace tuk
