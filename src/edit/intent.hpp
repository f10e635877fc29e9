#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "tuk/object.hpp"

namespace tuk::edit {

// What an edit asks of one node of the tree: its value, or the entries of its body, or the
// elements of its list. Nodes are compared as Parse could tell them apart: keys, kinds and
// values, floats bit for bit, everything nested, not positions.
struct Intent {
  enum class Kind { Value, Body, List };
  Kind kind = Kind::Value;
  const Object* value = nullptr;  // Value: a node holding the value asked for
  // Body: each entry's key and a node holding its value, in the order of the text (grouped by
  // key as a parse groups them, in the tree); none for a body left empty.
  std::vector<std::pair<std::string_view, const Object*>> entries;
  std::vector<const Object*> elements;  // List: the elements, in order
};

// The entries of a body, every node of a key given several times, in the order of the text (by
// their positions).
std::vector<const Object*> entriesInTextOrder(const Object& body);

// The intent that leaves a body's entries as they are, to change them from.
Intent bodyOf(const Object& body);
// The intent that leaves a list's elements as they are.
Intent listOf(const Object& list);

// Whether after is the tree before with the value of `changed` (a node of before) made as intent
// asks, and nothing else changed. One walk of both trees, with a stack of its own.
bool madeAsAsked(const Object& before, const Object& after, const Object& changed,
                 const Intent& intent);

}  // namespace tuk::edit
