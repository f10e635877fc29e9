#pragma once

#include <string>
#include <string_view>

namespace tuk {

// A token as a message or a note names it: between double quotes, whole up to 64 bytes; a longer
// one by about 24 bytes at each end and its length ("\"1234...7890\" (100 bytes)"), so that the
// text stays short however long the token. Neither cut falls inside a UTF-8 sequence. The bytes
// are as the token holds them; a writer that shows them on a terminal makes them safe.
std::string quotedToken(std::string_view text);

}  // namespace tuk
