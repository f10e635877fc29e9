#pragma once

#include <string>
#include <string_view>

#include "tuk/object.hpp"

namespace tuk {

// Pieces of the messages that typed access gives, in plain words.

// "line 12, column 3: " for a node with a known position, else nothing.
std::string placeOf(const Object& o);

// A node's key as the messages name it, quoted ("\"port\""), or "the value" for a node without one.
void appendName(std::string& out, const Object& o);

// A kind in words: "an integer", "a string", "an object"...
std::string_view kindWords(ValueType t);

}  // namespace tuk
