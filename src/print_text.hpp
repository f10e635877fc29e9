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

// Appends a key: as an identifier where the lexer reads it back as that IDENTIFIER, else as
// appendText writes it.
void appendKey(std::string& out, std::string_view key);

}  // namespace tuk
