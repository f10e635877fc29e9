#pragma once

#include <cstddef>
#include <new>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tuk/arena.hpp"
#include "tuk/object.hpp"
#include "tuk/position.hpp"

namespace tuk {

// Makes the nodes of a parsed tree in its arena: what the grammar's actions build, whichever
// parser runs them. Token texts that are views of the input are copied into the arena as they
// go into the tree, and key texts are kept once for the texts seen lately.
class TreeBuilder {
 public:
  TreeBuilder(Arena& arena, std::string_view input);

  // A node at `at`, clamped as a node keeps its place, its value made in place.
  template <class V = std::monostate>
  Object* node(TextPosition at, ValueType type, std::string_view key = {}, V&& value = {}) {
    void* place = arena_.allocate(sizeof(Object), alignof(Object));
    return ::new (place) Object{key, type, std::forward<V>(value), nullptr, at.clamped()};
  }
  // A token's text as the tree keeps it.
  std::string_view text(std::string_view s);
  // A key's text as the tree keeps it: the copy kept for the same text lately, else a new one.
  std::string_view key(std::string_view s);
  // The n references at items, copied into the tree at their exact size.
  ObjectList list(Object* const* items, std::size_t n);
  // An object node at `at` holding the n entries at items, same-key entries chained; no value
  // for no entries.
  Object* body(TextPosition at, Object* const* items, std::size_t n);
  // An object node at `at` with this key whose value is a list of the one node inner: a section
  // header's key before the last.
  Object* wrap(TextPosition at, std::string_view key, Object* inner);

 private:
  Arena& arena_;
  std::string_view input_;
  // The key texts kept lately, by a cheap hash of their bytes: a key found here is not kept
  // again. A configuration repeats a small set of keys, which this finds nearly always; keys
  // that share a slot only cost a copy each, so no choice of keys makes a lookup cost more
  // than one hash and one comparison.
  std::vector<std::string_view> keptKeys_;
  int keySlotBits_;  // the cache has 2^keySlotBits_ slots
};

}  // namespace tuk
