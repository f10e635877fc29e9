#pragma once

#include <string>
#include <string_view>

#include "tuk/object.hpp"
#include "tuk/parse.hpp"

namespace tuk::edit {

// A piece of tuk text parsed on its own: the node it makes, or why it makes none.
struct Fragment {
  Root root;
  const Object* node = nullptr;  // null on failure
  std::string error;
};

// The node of a value text, read as the value of an entry: the text must be exactly one value
// (with any comments), and hold no code point 0.
Fragment parseValue(std::string_view text);

// The node of an entry's text: it must be exactly one entry.
Fragment parseEntry(std::string_view text);

}  // namespace tuk::edit
