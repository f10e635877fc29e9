#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tuk/checked.hpp"
#include "tuk/export.hpp"
#include "tuk/key_text.hpp"
#include "tuk/value_type.hpp"

namespace tuk {

struct Object;

// A sequence of references to nodes: the entries of a body, the elements of a list, or what Elem
// returns. Sixteen bytes: a pointer to the references and their count. A list either views
// references kept elsewhere (a parsed tree keeps its lists in its own storage, see View) or
// owns them in a block of its own that copies share, as they share a shared pointer's object:
// a list made by Elem(false) also keeps alive the node copies it refers to, so it is used the
// same way as any other list. Changing a list (push_back, reserve, clear) gives it a block of
// its own first, so no other list sees the change.
class TUK_API ObjectList {
 public:
  using value_type = Object*;
  using const_iterator = Object* const*;
  using iterator = const_iterator;

  ObjectList() noexcept = default;
  ObjectList(std::initializer_list<Object*> items);
  ObjectList(const ObjectList& other) noexcept;
  ObjectList(ObjectList&& other) noexcept;
  ObjectList& operator=(const ObjectList& other) noexcept;
  ObjectList& operator=(ObjectList&& other) noexcept;
  ~ObjectList();

  // A list of the n references at items, which it does not own: they must outlive the list and
  // every copy of it.
  static ObjectList View(Object* const* items, std::size_t n) noexcept;

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  iterator begin() const noexcept { return items(); }
  iterator end() const noexcept { return items() + size_; }
  Object* operator[](std::size_t i) const noexcept { return items()[i]; }
  Object* front() const noexcept { return items()[0]; }
  Object* back() const noexcept { return items()[size_ - 1]; }

  void push_back(Object* o);
  void reserve(std::size_t n);
  // Empties the list; a block of its own that no copy shares is kept for the next push_back.
  void clear() noexcept;

  // Groups same-key entries into chains: every node whose Key was already seen (byte for byte)
  // is linked behind the last node of that key's chain and left out of the result, which holds
  // the first node of each key in order of first appearance. Each node may be passed once, and
  // none may already be reachable through Next from another node of the list.
  ObjectList Flat() const;

  friend bool operator==(const ObjectList& a, const ObjectList& b) noexcept;

 private:
  friend struct Object;
  struct Block;

  Object* const* items() const noexcept {
    return reinterpret_cast<Object* const*>(bits_ & ~kOwned);
  }
  Block* block() const noexcept;
  // Gives the list a block of its own that no copy shares, with room for at least n references.
  void own(std::size_t n);
  // The references of a list that own gave a block to, for writing.
  Object** ownItems() noexcept { return reinterpret_cast<Object**>(bits_ & ~kOwned); }
  void release() noexcept;
  // A copy of every node of the chain from head on, each with a null Next, in a block that
  // the list owns.
  static ObjectList copiesOf(const Object& head);

  // The references' address; its lowest bit is set when they sit in a block the list shares in.
  static constexpr std::uintptr_t kOwned = 1;
  std::uintptr_t bits_ = 0;
  std::size_t size_ = 0;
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
struct TUK_API Object {
  // The key's bytes, kept in the first twelve bytes of the node so that Type fits beside them.
  [[no_unique_address]] KeyText Key;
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

  // Checked reads of this node's value, one per kind: the value when the node is of that kind,
  // else an error that names the key and both kinds ("key \"port\" is ValueTypeString, not
  // ValueTypeInt"). An int is not a float. They read this node alone: for a key given several
  // times, the later nodes are on Next. Texts and lists stay valid as long as the tree.
  Checked<std::int64_t> AsInt() const;
  Checked<double> AsFloat() const;
  Checked<std::string_view> AsString() const;
  Checked<bool> AsBool() const;
  Checked<ObjectList> AsList() const;  // the elements of a list
};

// Null-safe forms: a null node has length 0 and no elements.
TUK_API std::int64_t Len(const Object* o);
TUK_API ObjectList Elem(const Object* o, bool expand);

}  // namespace tuk
