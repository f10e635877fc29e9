#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "import/json_reader.hpp"

namespace tuk::json {

// The path of doc's value at index, as errors name it: "$" for the top level, then ".key" for a
// key made of ASCII letters, digits and "_" (not starting with a digit), "[\"any key\"]" for
// another and "[0]" for an element. A path deeper than 32 steps shows its first 16 and last 16
// with "..." between them.
std::string PathOf(const Document& doc, std::size_t index);

// Appends a key in double quotes with JSON's escapes, as errors show it; after 80 code points
// it is cut, with "..." before the closing quote.
void AppendShownKey(std::string& out, std::string_view key);

}  // namespace tuk::json
