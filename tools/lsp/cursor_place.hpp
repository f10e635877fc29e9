#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/byte_range.hpp"

namespace tuk::lsp {

// Where a cursor stands in a text, read from its tokens alone: the text being typed seldom
// parses, so the entries of a parse cannot be had. One walk of the text's tokens, with a stack
// of the bodies open at each point.
struct CursorPlace {
  enum class At {
    Nothing,  // in a comment, or where the text cannot be read
    Key,      // where an entry's first key goes, in the body that keys leads to
    Header,   // after one or more keys of an entry that has neither "=" nor "{" yet
    Value,    // after "key =", before its value
    Element,  // inside the brackets of "key = [", before or at an element
  };
  At at = At::Nothing;
  // Key: the keys from the top to the body (empty at the top level). Header, Value, Element:
  // the keys from the top to the entry's last key.
  std::vector<std::string> keys;
  // The first keys of the entries of the body the cursor is in, before and after it (the word
  // under the cursor left out): the keys the body already gives.
  std::vector<std::string> given;
  // The token being typed, which a completion replaces: a key, a word, a string (one not yet
  // closed runs to the cursor); empty at the cursor when there is none.
  ByteRange word;
};

// The place of the cursor at byte offset of text. Linear in the text.
CursorPlace cursorPlace(std::string_view text, std::size_t offset);

}  // namespace tuk::lsp
