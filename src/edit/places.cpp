/*
 * Ties the nodes of a parsed tree to the text they came from. A node's line and column lead to a
 * token, and the token's owner to an entry, while the path from the root to a node is searched by
 * address. The entries of a body are picked out of one flat list.
 */
#include "edit/places.hpp"

#include <utility>
#include <variant>

namespace tuk::edit {

std::optional<Place> placeOf(const syntax::Text& syntax, const Object& root, const Object& node) {
  if (&node == &root) return Place{};
  const std::size_t t = syntax.tokenStartingAt({node.Line, node.Column});
  // The token count stands for "no token found", so it is tested before owner is indexed with it.
  if (t == syntax.tokens.size() || syntax.owner[t] == syntax::kNoEntry) return std::nullopt;
  const std::size_t e = syntax.owner[t];
  const syntax::Entry& entry = syntax.entries[e];
  if (t >= entry.firstKey && t < entry.firstKey + entry.keyCount) {
    // With firstKey 10 and keyCount 3, token 12 gives key 2.
    return Place{e, t - entry.firstKey, nullptr};
  }
  if (const syntax::Scalar* s = syntax.elementAt(entry, t)) return Place{e, 0, s};
  return std::nullopt;
}

std::vector<const Object*> lineage(const Object& root, const Object& node) {
  // Breadth first, each node with the index of its parent.
  std::vector<std::pair<const Object*, std::size_t>> seen{{&root, SIZE_MAX}};
  // Goes by index because emplace_back may move the storage. Chain nodes get the body's index, not
  // that of the node before them.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const Object* o = seen[i].first;
    if (o == &node) {
      std::vector<const Object*> line;
      for (std::size_t j = i; j != SIZE_MAX; j = seen[j].second)
        line.push_back(seen[j].first);
      return {line.rbegin(), line.rend()};
    }
    const auto* items = std::get_if<ObjectList>(&o->Value);
    if (!items || (o->Type != ValueTypeObject && o->Type != ValueTypeList)) continue;
    for (const Object* head : *items) {
      for (const Object* c = head; c; c = c->Next)
        seen.emplace_back(c, i);
    }
  }
  return {};
}

std::vector<std::size_t> childrenOf(const syntax::Text& syntax, std::size_t e) {
  std::vector<std::size_t> children;
  // With depths 1, 2, 3, 2, 1 and e = 0, entries 1 and 3 are taken, 2 is skipped for its other
  // parent, and 4 ends the scan.
  for (std::size_t c = e == syntax::kNoEntry ? 0 : e + 1; c < syntax.entries.size(); ++c) {
    const syntax::Entry& entry = syntax.entries[c];
    if (entry.parent == e) {
      children.push_back(c);
    } else if (e != syntax::kNoEntry && entry.depth <= syntax.entries[e].depth) {
      break;  // past the body: its entries and theirs come right after it
    }
  }
  return children;
}

}  // namespace tuk::edit
