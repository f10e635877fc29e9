#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "tuk/object.hpp"

namespace tuk {

// A step read as a number: a decimal integer, 0 the first, or after a '-' counting from the end,
// -1 the last. A step that reads as no integer names nothing.
class StepIndex {
 public:
  StepIndex() = default;
  explicit StepIndex(std::string_view step);

  bool valid() const { return valid_; }
  // The element of list that it names, or null.
  const Object* in(const ObjectList& list) const;
  // The node of the chain from head on that it names, with its place on the chain; null when
  // there is none, or when the chain is head alone: a key given once has no nodes to pick from.
  std::pair<const Object*, std::size_t> pick(const Object& head) const;

 private:
  // The place it names among n, or n when none.
  std::size_t at(std::size_t n) const;

  std::int64_t at_ = 0;
  bool valid_ = false;
  bool fromEnd_ = false;
};

// How the walk came to a node.
enum class Way : std::uint8_t {
  kStart,    // the node the walk starts from: it stands for its chain, but no number picks in it
  kKey,      // by its key: it stands for its chain (the node and those after it on Next)
  kPick,     // picked out of its key's nodes by a number: it stands alone
  kElement,  // by its index in a list: it stands alone
};

// A node that the walk reached, and how: parent is the index (in PathWalk::reached) of the node
// of the level before that led to it, via the place on that node's chain that holds it.
struct Reached {
  const Object* node = nullptr;
  std::size_t parent = 0;
  std::size_t via = 0;
  Way way = Way::kStart;

  bool alone() const { return way == Way::kPick || way == Way::kElement; }
};

// The nodes that a path leads to, level by level. A node reached by its key stands for every
// node of its chain (a key given several times in a body, or a block given several times), which
// the next step looks through in document order, so that the first node the whole path reaches
// is the first in the text. Each level looks at every entry of the bodies that the level before
// reached once. With indexes, a step also leads from each list of the level to its element at
// that index; and a number that finds nothing so, where the level holds no list, picks from each
// chain that a key reached its node at that place, which then stands alone. Every level is kept,
// each node with the one that led to it, so that the way to any node can be told afterwards.
class PathWalk {
 public:
  PathWalk(const Object& from, bool insensitive, bool indexes)
      : reached_{{&from, 0, 0, Way::kStart}}, insensitive_(insensitive), indexes_(indexes) {}

  // Moves one step down; false when no node of the level has it, which leaves the level as it
  // was.
  bool down(std::string_view step);

  // The nodes of the level, in document order; never empty.
  std::span<const Reached> level() const { return std::span(reached_).subspan(levelStart_); }
  // Every node reached, level after level, the start first.
  const std::vector<Reached>& reached() const { return reached_; }

 private:
  std::vector<Reached> reached_;
  std::size_t levelStart_ = 0;
  bool insensitive_;
  bool indexes_;
};

}  // namespace tuk
