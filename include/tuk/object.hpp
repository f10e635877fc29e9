#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tuk/checked.hpp"
#include "tuk/export.hpp"
#include "tuk/key_text.hpp"
#include "tuk/position.hpp"
#include "tuk/value_type.hpp"

namespace tuk {

struct Object;

// A sequence of references to nodes: the entries of a body, the elements of a list, or what Elem
// returns. Sixteen bytes: a pointer to the references and their count. A list never owns the
// nodes it refers to (but for the copies that Elem(false) makes, below); it either views
// references kept elsewhere (a parsed tree keeps its lists in its own storage, see View) or
// owns them in a heap block of its own that copies share, as they share a shared pointer's
// object: a list made by Elem(false) also keeps alive the node copies it refers to, so it is
// used the same way as any other list. Changing a list (push_back, reserve, clear) gives it a
// block of its own first, so no other list sees the change.
//
// Threads: the count of a shared block is atomic, so copies of one list may be made, read and
// dropped on several threads at once, as with a shared pointer; one list object that a thread
// changes must not be used by another thread at the same time.
class TUK_API ObjectList {
 public:
  using value_type = Object*;
  using const_iterator = Object* const*;
  using iterator = const_iterator;

  // An empty list; allocates nothing.
  ObjectList() noexcept = default;
  // A list that owns a block holding these references. Throws std::bad_alloc.
  ObjectList(std::initializer_list<Object*> items);
  // A copy views what other views, or shares other's block; it never copies the references.
  ObjectList(const ObjectList& other) noexcept;
  // Leaves other empty.
  ObjectList(ObjectList&& other) noexcept;
  ObjectList& operator=(const ObjectList& other) noexcept;
  ObjectList& operator=(ObjectList&& other) noexcept;
  // Drops this list's share of its block; the last share frees it and any node copies in it.
  ~ObjectList();

  // A list of the n references at items, which it does not own: they must outlive the list and
  // every copy of it.
  static ObjectList View(Object* const* items, std::size_t n) noexcept;

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  iterator begin() const noexcept { return items(); }
  iterator end() const noexcept { return items() + size_; }
  // Unchecked, as for a vector: i must be below size(), and front and back need a list that is
  // not empty.
  Object* operator[](std::size_t i) const noexcept { return items()[i]; }
  Object* front() const noexcept { return items()[0]; }
  Object* back() const noexcept { return items()[size_ - 1]; }

  // Appends a reference, after copying the references into a block of the list's own unless it
  // has one that no copy shares and that has room. Throws std::bad_alloc.
  void push_back(Object* o);
  // Room for n references in a block of the list's own, as push_back makes it. Throws
  // std::bad_alloc.
  void reserve(std::size_t n);
  // Empties the list. A block of its own that no copy shares and that holds no node copies is
  // kept for the next push_back; any other block is let go, as by the destructor.
  void clear() noexcept;

  // Groups same-key entries into chains: every node whose Key was already seen (byte for byte)
  // is linked behind the last node of that key's chain and left out of the result, which holds
  // the first node of each key in order of first appearance, in a block of its own. Each node
  // may be passed once, and none may already be reachable through Next from another node of the
  // list. Though const, it writes the Next of the nodes it links: run on nodes of a tree, it
  // changes the tree, and is no read that other threads may run beside. Throws std::bad_alloc.
  ObjectList Flat() const;

  // Whether both hold the same references in the same order: the same nodes, not equal ones.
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

// list.Flat(), as a free function.
inline ObjectList Flat(const ObjectList& list) {
  return list.Flat();
}

// What a node holds, by kind: nothing (monostate), a float, an int, a text, a bool or a list.
// The alternatives stand in the order of the ValueType numbers. In a parsed tree a nil node and
// an object with no entries (an empty body, an empty text) hold nothing; an object's list holds
// its entries, one per key (the heads of the same-key chains).
using Value =
    std::variant<std::monostate, double, std::int64_t, std::string_view, bool, ObjectList>;

// Where Object::Walk got to down a path: the node that the whole path leads to (null when it
// leads nowhere), and how many of the path's steps it took: all of them when node is found,
// else the number before the first step that no node reached has (so path[steps] is that step).
// alone tells whether the path names node by itself: its last step was a number that picked it
// out of its key's nodes, or an index into a list. Else node stands for its chain, node and the
// nodes after it on Next, as the member of its key shows them in JSON.
struct PathEnd {
  const Object* node = nullptr;
  std::size_t steps = 0;
  bool alone = false;
};

// One of the nodes that a path reaches (see Object::WalkAll), and the numbers that name it
// alone. picks holds one for each step of the path: after a step whose key is given several
// times on the node's way (a key given twice, a block given twice), the place on that key's
// chain that the way goes through, 0 the first; nullopt after any other step. Put after their
// steps, the numbers make a path that leads Walk to the node alone, when named is true. named
// is false when no such path does: a number after a key on its way would be no pick there (it is
// an index into the key's lists, or a key of one of its blocks), or the way starts from a node
// that heads a chain of several.
struct PathMatch {
  const Object* node = nullptr;
  std::vector<std::optional<std::size_t>> picks;
  bool named = true;
};

// One node of a tree. A node owns nothing: its key and texts are views and its lists refer to
// nodes kept elsewhere. In a parsed tree all of it lives in storage that the tree owns (see Root)
// and is valid as long as the tree; a node built by hand points wherever its builder keeps the
// bytes and the nodes.
//
// Threads: the queries below (Get, At, Require, Elem, Len, GoString, the As reads) and ToJson and
// Print only read the tree: they keep no cache of their own and touch no shared state but the
// atomic counts of lists' blocks, so any number of threads may run them on one tree at once, as
// long as no thread changes the tree (its fields, or Next through ObjectList::Flat) or drops it
// meanwhile.
struct TUK_API Object {
  // A node is built from its fields in order, as Object{key, type, value, next}; the fields left
  // out take their defaults. A node without a value:
  Object(KeyText key = {}, ValueType type = ValueTypeUnknown, std::monostate = {},
         Object* next = nullptr, Position pos = {}) noexcept
      : Key(key), Line(pos.line), Type(type), Column(pos.column), Next(next) {}
  // A node holding value, made into a tuk::Value in place.
  template <class V>
  requires std::constructible_from<tuk::Value, V> Object(KeyText key, ValueType type, V&& value,
                                                         Object* next = nullptr, Position pos = {})
      : Key(key),
        Line(pos.line),
        Value(std::forward<V>(value)),
        Type(type),
        Column(pos.column),
        Next(next) {}

  // The fields are laid out so that a node takes 48 bytes with its position: Line sits in the
  // padding at the end of Key, Type and Column in the padding at the end of Value.

  // The key's bytes. Empty for the root and for the elements of a list.
  [[no_unique_address]] KeyText Key;
  // Where the node starts in the parsed text (see Pos).
  std::uint32_t Line = 0;
  [[no_unique_address]] tuk::Value Value;
  ValueType Type = ValueTypeUnknown;
  std::uint32_t Column = 0;
  Object* Next = nullptr;  // the next node of the same-key chain

  // Where the node starts in the parsed text: its key, or its value for a node without a key (a
  // list element); the root is at line 1, column 1. Unknown (line 0) for a node built by hand.
  Position Pos() const noexcept { return {Line, Column}; }
  void SetPos(Position p) noexcept {
    Line = p.line;
    Column = p.column;
  }

  // The first entry whose Key equals k, looking through the entries of every node of this
  // node's chain (those that hold a list); with insensitive, keys equal code point by code point
  // under simple case folding match too, an earlier such entry before a later exact one (bytes
  // that are not UTF-8 read as U+FFFD there, so any two of them match). Null for a node that is
  // not an object, for one with no entries of its own, and when nothing matches. The entry is a
  // node of the same tree.
  const Object* Get(std::string_view k, bool insensitive = false) const;

  // With expand, the elements: none for a node that holds nothing; for a list, and for an
  // object alone on its chain, the list it holds (for a parsed tree a view of the tree's
  // storage, no copy); for an object that heads a chain, the entries of every node of the chain
  // that holds a list, gathered in a new list (the entries are not copied); for any other kind,
  // a new list that refers to this node alone. Without expand: a copy of each node of the chain,
  // with a null Next, owned by the returned list (and its copies); the copies share their keys
  // and values with the originals, so they too are valid only as long as the tree. Throws
  // std::bad_alloc when it needs a new list and memory runs out.
  ObjectList Elem(bool expand) const;

  // The number of nodes of the chain from this node on: 1 for a node with a null Next.
  std::int64_t Len() const;

  // A one-line debug rendering of this node, its chain and everything nested in it, as a record
  // literal: "*tuk.Object{Key:\"a\", Type:0x2, Value:1, Next:<nil>}". Texts are quoted as Quote
  // does and floats written as FormatFloat does (format.hpp): it is not tuk text, which Print
  // writes. Written with an explicit stack, whatever the depth.
  std::string GoString() const;

  // Checked reads of this node's value, one per kind: the value when the node is of that kind,
  // else a Checked failure (not an exception) whose error gives the node's place when it is
  // known, its key quoted as Quote does ("the value" for a node with no key) and both kinds in
  // words: "line 2, column 3: \"port\" is a string, not an integer". AsFloat also takes an int
  // that a double holds exactly, and fails on one that it would round. They read this node
  // alone: for a key given several times, the later nodes are on Next. The text of AsString and
  // the lists of AsList and AsObject are views of the tree's storage (for a parsed tree): valid
  // as long as the tree, not copies.
  Checked<std::int64_t> AsInt() const;
  Checked<double> AsFloat() const;
  Checked<std::string_view> AsString() const;
  Checked<bool> AsBool() const;
  Checked<ObjectList> AsList() const;    // the elements of a list
  Checked<ObjectList> AsObject() const;  // the entries of an object (this node's alone)

  // Follows a path of keys down from this node: the node that the last key leads to, or null.
  // A key given several times, or a block given several times (service "web" { } twice), is
  // followed into every one of its nodes, and the first node in the text that the whole path
  // reaches is the one returned. Keys compare as Get compares them.
  const Object* At(std::span<const std::string_view> path, bool insensitive = false) const;
  const Object* At(std::initializer_list<std::string_view> path, bool insensitive = false) const {
    return At(std::span(path.begin(), path.size()), insensitive);
  }
  // Follows a path as At does, where a step may also be an index into a list or a number that
  // picks one node of a key, and tells how far it got. Each step is looked up in every node of
  // the level (all the nodes of a key or block given several times): as a key in an object, even
  // a key such as "0", and as an index in a list. An index is a decimal integer: 0 is the first
  // element, and one after a '-' counts from the end, -1 the last. In a node of any other kind,
  // in a list for a step that is no index, and in a list that has no element at the index, the
  // step finds nothing. A key given several times whose nodes are lists is indexed list by list:
  // the first list in the text that has an element there gives it. As with At, the first node in
  // the text that the whole path reaches wins.
  //
  // A number right after a key given several times that finds nothing so (no node of the level
  // has it as a key, and none is a list) picks one of the nodes of that key, counted as JSON
  // shows them as an array: with route { } given twice, {"route", "1"} is the second block, and
  // {"route", "-1"} the last. A key given once shows as no array, and a number after it finds
  // nothing, as in any object. A node so picked stands alone: the steps after it look in it, not
  // in the nodes after it on its chain. No path that finds a node without picks finds another
  // with them. Found or not, it is one walk, in time linear in the
  // nodes it looks at.
  PathEnd Walk(std::span<const std::string_view> path, bool insensitive = false) const;
  PathEnd Walk(std::initializer_list<std::string_view> path, bool insensitive = false) const {
    return Walk(std::span(path.begin(), path.size()), insensitive);
  }
  // Every node that path reaches as Walk follows it (keys compared byte for byte), each node of a
  // key given several times on its own, in the order Walk meets them: the first is the node that
  // Walk returns. Empty when the path leads nowhere. More than one tells that the path names no
  // one node, and the picks of each tell how to name it alone: with two server blocks that hold
  // a port, {"server", "port"} reaches two, named {"server", "0", "port"} and {"server", "1",
  // "port"}. In time linear in the nodes it looks at and the numbers it gives (one a step for each
  // node). Throws std::bad_alloc when memory runs out.
  std::vector<PathMatch> WalkAll(std::span<const std::string_view> path) const;
  // As At, or an error that names the first key not found and where it was looked for
  // (line 3, column 1: "service" > "web" has no key "port").
  Checked<const Object*> Require(std::span<const std::string_view> path,
                                 bool insensitive = false) const;
  Checked<const Object*> Require(std::initializer_list<std::string_view> path,
                                 bool insensitive = false) const {
    return Require(std::span(path.begin(), path.size()), insensitive);
  }
};

// Null-safe forms of the members: a null node has length 0 and no elements, either way.
TUK_API std::int64_t Len(const Object* o);
TUK_API ObjectList Elem(const Object* o, bool expand);

}  // namespace tuk
