#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/byte_range.hpp"
#include "tuk/schema.hpp"

namespace tuk::lsp {

// One thing a completion offers, as the protocol's CompletionItem holds it.
struct CompletionItem {
  enum Kind { Property = 10, Value = 12, Keyword = 14, EnumMember = 20 };  // the protocol's
  std::string label;
  Kind kind = Property;
  std::string detail;         // the type: "integer 1..65535", "Service", "default"
  std::string documentation;  // markdown; empty for none
  std::string sortText;       // required keys first, then the schema's order
  std::string insertText;     // what replaces the word being typed
  bool snippet = false;       // insertText is a snippet ($1 tab stops)
};

// What may be written at a cursor, and the stretch of the text it replaces.
struct Completion {
  std::vector<CompletionItem> items;
  ByteRange replace;
};

// What the schema allows at byte offset of text (which need not parse):
// - where a key goes, the keys of the body's type that the body does not give yet (one that may
//   be given more than once always), required ones first; a block's key inserts its body with
//   its required keys, a scalar's "key = " and a value to fill in;
// - after "key =", the values of an enumeration, true and false for a boolean, and the default;
//   inside a list, the values of its elements' enumeration;
// - after a labelled key, its label's enumeration, quoted.
// With snippets, inserted text holds tab stops ($1) where values go. Linear in the text.
Completion complete(std::string_view text, std::size_t offset, const Schema& schema, bool snippets);

}  // namespace tuk::lsp
