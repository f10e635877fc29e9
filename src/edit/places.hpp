#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "tuk/object.hpp"
#include "tuk/syntax.hpp"

namespace tuk::edit {

// Where a node of a document's tree stands in its text.
struct Place {
  std::size_t entry = syntax::kNoEntry;     // the entry it is of; kNoEntry for the root
  std::size_t key = 0;                      // which of the entry's keys (a section's nest)
  const syntax::Scalar* element = nullptr;  // for an element of the entry's list
};

// The place of node, found by its position among the tokens; nothing when no token starts
// there (a node built by hand, or a position clamped in a text of more than 2^32 lines or
// columns).
std::optional<Place> placeOf(const syntax::Text& syntax, const Object& root, const Object& node);

// The nodes from root down to node, both included: a node's parent is the body or list that
// holds it (for a node of a same-key chain, the body that holds its chain). Empty when node is
// not in root's tree. Linear in the nodes it passes.
std::vector<const Object*> lineage(const Object& root, const Object& node);

// The entries directly in the body of entry e (kNoEntry: the top level), in the order of the
// text.
std::vector<std::size_t> childrenOf(const syntax::Text& syntax, std::size_t e);

}  // namespace tuk::edit
