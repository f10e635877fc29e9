/*
 * Prepares the keys of an object, or of several objects that repeat one block, for reading into
 * fields. GroupEntries gathers the nodes by key, and MatchFields then finds which group belongs to
 * which field, reporting unknown keys in strict mode. The remaining functions report missing and
 * repeated keys and list a node with its later repeats. Problems go to the context and nothing
 * here stops at the first one.
 */
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "decode/merge_entries.hpp"
#include "decode/suggest.hpp"
#include "tuk/decode/read.hpp"
#include "tuk/format.hpp"

namespace tuk::decoding {

namespace {

constexpr std::size_t kNone = std::size_t(-1);

const ObjectList* entriesOf(const Object& o) {
  return std::get_if<ObjectList>(&o.Value);
}

// The entries of one object. Its entries have distinct keys, as Flat leaves a parsed body's,
// each with the later nodes of its key on Next: each entry is a group as it stands.
void groupOne(const Object& object, Entries& out) {
  const ObjectList* entries = entriesOf(object);
  if (!entries) return;
  for (const Object* e : *entries) {
    if (!e) continue;
    const std::size_t begin = out.nodes.size();
    for (const Object* o = e; o; o = o->Next)
      out.nodes.push_back(o);
    out.groups.push_back({e->Key, begin, out.nodes.size()});
  }
}

}  // namespace

// A node that is not an object is reported and left out, while the others are still grouped. With
// no object at all, the result has no first node and no groups.
Entries GroupEntries(Nodes nodes, DecodeContext& ctx) {
  Entries out;
  std::size_t objects = 0;
  for (const Object* n : nodes) {
    if (n->Type != ValueTypeObject) {
      ctx.mismatch(*n, ValueTypeObject);
      continue;
    }
    if (!out.first) out.first = n;
    ++objects;
  }
  // The single object may stand among nodes of other kinds, so it is taken from out.first and not
  // from the front of nodes.
  if (objects == 1) {
    groupOne(*out.first, out);
  } else if (objects > 1) {
    MergeEntries(nodes, out);
  }
  return out;
}

// Fills groupOf, by field index, with the number of the group holding that field's key, or kNone.
// The keys must be sorted for the binary search, and their indexes must lie within groupOf and
// below keys.size().
void MatchFields(const Entries& entries, std::span<const FieldKey> keys,
                 std::span<std::size_t> groupOf, DecodeContext& ctx) {
  std::fill(groupOf.begin(), groupOf.end(), kNone);
  std::vector<std::string_view> names;  // in the fields' order, for suggestions
  std::optional<NearestWord> nearest;
  for (std::size_t g = 0; g < entries.groups.size(); ++g) {
    const std::string_view key = entries.groups[g].key;
    const auto at =
        std::lower_bound(keys.begin(), keys.end(), key,
                         [](const FieldKey& k, std::string_view v) { return k.key < v; });
    if (at != keys.end() && at->key == key) {
      // A key found twice comes only from an object built by hand with two entries of one key:
      // the first is read.
      if (groupOf[at->index] == kNone) groupOf[at->index] = g;
      continue;
    }
    if (!ctx.options().strict) continue;
    // Built at the first unknown key and kept for the later ones, so input without unknown keys
    // never pays for it.
    if (!nearest) {
      names.resize(keys.size());
      for (const FieldKey& k : keys)
        names[k.index] = k.key;
      nearest.emplace(names);
    }
    std::string message = "unknown key ";
    AppendQuoted(message, key);
    if (const std::string_view near = (*nearest)(key); !near.empty()) {
      message += " (did you mean ";
      AppendQuoted(message, near);
      message += "?)";
    }
    // Placed at the group's first node, so a key given three times is still one unknown key.
    ctx.problem(*entries.nodes[entries.groups[g].begin], std::move(message));
  }
}

void MissingKey(const Object& where, std::string_view key, DecodeContext& ctx) {
  std::string message = "required key ";
  AppendQuoted(message, key);
  message += " is missing";
  ctx.problem(where, std::move(message));
}

// Reports each node but the first: three nodes give two problems, both pointing back to the first
// when its position is known.
void RepeatedNodes(Nodes nodes, DecodeContext& ctx) {
  if (nodes.size() < 2) return;
  std::string message = "given more than once";
  if (const Position first = nodes.front()->Pos(); first.known()) {
    message += " (first at line ";
    message += std::to_string(first.line);
    message += ", column ";
    message += std::to_string(first.column);
    message += ')';
  }
  for (const Object* node : nodes.subspan(1))
    ctx.problem(*node, message);
}

std::vector<const Object*> ChainOf(const Object& node) {
  std::vector<const Object*> out;
  for (const Object* o = &node; o; o = o->Next)
    out.push_back(o);
  return out;
}

}  // namespace tuk::decoding
