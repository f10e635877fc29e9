#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tuk/value_type.hpp"

namespace tuk {

struct Object;

// A sequence of references to nodes: the entries of a body, the elements of a list, or what Elem
// returns. A list made by Elem(false) also keeps alive the node copies it refers to, so it is
// used the same way as any other list.
class ObjectList {
 public:
  using value_type = Object*;
  using const_iterator = Object* const*;
  using iterator = const_iterator;

  ObjectList() = default;
  // An empty list whose storage comes from mem (a tree's arena, for instance).
  explicit ObjectList(std::pmr::memory_resource* mem) : items_(mem) {}
  ObjectList(std::initializer_list<Object*> items) : items_(items) {}

  std::size_t size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }
  iterator begin() const noexcept { return items_.data(); }
  iterator end() const noexcept { return items_.data() + items_.size(); }
  Object* operator[](std::size_t i) const noexcept { return items_[i]; }
  Object* front() const noexcept { return items_.front(); }
  Object* back() const noexcept { return items_.back(); }

  void push_back(Object* o) { items_.push_back(o); }
  void reserve(std::size_t n) { items_.reserve(n); }
  std::pmr::memory_resource* resource() const noexcept { return items_.get_allocator().resource(); }

  // Groups same-key entries into chains: every node whose Key was already seen (byte for byte)
  // is linked behind the last node of that key's chain and left out of the result, which holds
  // the first node of each key in order of first appearance. Each node may be passed once, and
  // none may already be reachable through Next from another node of the list.
  ObjectList Flat() const;

  friend bool operator==(const ObjectList& a, const ObjectList& b) { return a.items_ == b.items_; }

 private:
  friend struct Object;

  std::pmr::vector<Object*> items_;
  std::shared_ptr<const std::vector<Object>> owned_;  // the copies that Elem(false) made
};

inline ObjectList Flat(const ObjectList& list) {
  return list.Flat();
}

// What a node holds, by kind: nothing (monostate), a float, an int, a text, a bool or a list.
// The alternatives stand in the order of the ValueType numbers.
using Value =
    std::variant<std::monostate, double, std::int64_t, std::string_view, bool, ObjectList>;

// One node of a tree. Texts are views: in a parsed tree they point into storage that the tree
// owns; a node built by hand points wherever its builder keeps the bytes.
struct Object {
  std::string_view Key;
  ValueType Type = ValueTypeUnknown;
  tuk::Value Value;
  Object* Next = nullptr;  // the next node of the same-key chain

  // The first entry whose Key equals k, looking through the entries of every node of this
  // node's chain; with insensitive, keys equal under simple case folding match too. Null for a
  // node that is not an object, or when nothing matches.
  const Object* Get(std::string_view k, bool insensitive = false) const;

  // With expand: the elements (a list's items; an object's entries along its chain; the node
  // itself for a scalar). Without: a copy of each node of the chain, the copies owned by the
  // returned list and sharing their values with the originals.
  ObjectList Elem(bool expand) const;

  // The number of nodes of the chain from this node on.
  std::int64_t Len() const;

  // A one-line rendering of this node, its chain and everything nested in it.
  std::string GoString() const;
};

// Null-safe forms: a null node has length 0 and no elements.
std::int64_t Len(const Object* o);
ObjectList Elem(const Object* o, bool expand);

}  // namespace tuk
