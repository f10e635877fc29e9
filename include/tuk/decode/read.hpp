#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tuk/decode/context.hpp"
#include "tuk/export.hpp"
#include "tuk/object.hpp"

// The pieces that the built-in decoders are made of. Each reads one node, or groups the entries
// of objects, and records what is wrong through the context: a false (or npos) result means a
// problem was recorded and the target was left as it was. A decoder of one's own may use them.
namespace tuk::decoding {

// A boolean.
TUK_API bool ReadBool(const Object& node, bool& out, DecodeContext& ctx);
// An integer within the range of kind: "70000 is out of range for a 16-bit unsigned integer".
// A float is refused, even a whole one.
TUK_API bool ReadInteger(const Object& node, NumberKind kind, std::int64_t& out,
                         DecodeContext& ctx);
// A float, or an integer that kind holds exactly; a float beyond the range of a 32-bit kind is
// refused, one between two of its values is rounded.
TUK_API bool ReadFloat(const Object& node, NumberKind kind, double& out, DecodeContext& ctx);
// A string: a view of the tree's text, valid as long as the tree.
TUK_API bool ReadString(const Object& node, std::string_view& out, DecodeContext& ctx);
// A string that is one of names, compared byte for byte: its index, or npos.
TUK_API std::size_t ReadName(const Object& node, std::span<const std::string_view> names,
                             DecodeContext& ctx);

// A duration counted in units of num/den seconds: whole is the count for an integer rep, value
// for a floating one.
struct DurationCount {
  std::int64_t whole = 0;
  long double value = 0;
};
// A duration, in units of num/den seconds, held by a rep of kind: a number of seconds (an
// integer or a float), or a text of numbers with units ("1m30s", "1.5h", "250ms"; units ns, us
// or µs, ms, s, m, h and d; a leading '-' or '+'). For an integer rep the count must be whole
// and in range; for a floating one in range. One below zero is refused ("must not be negative;
// found \"-5s\"") unless ctx.negativeDurationsAllowed().
TUK_API bool ReadDuration(const Object& node, std::intmax_t num, std::intmax_t den, NumberKind rep,
                          DurationCount& out, DecodeContext& ctx);

// The entries of one or more objects (a block and the blocks that repeat it), grouped by key:
// one group per key in order of first appearance, holding the key's nodes in document order.
struct Entries {
  struct Group {
    std::string_view key;
    std::size_t begin = 0;
    std::size_t end = 0;
  };

  std::vector<const Object*> nodes;
  std::vector<Group> groups;
  // The first object among the nodes grouped, where a missing key is reported; null when none
  // was an object.
  const Object* first = nullptr;

  Nodes of(const Group& g) const { return Nodes(nodes).subspan(g.begin, g.end - g.begin); }
};
// Groups the entries of nodes, each of which must be an object (an empty body is one, with no
// entries); any other node is recorded as a mismatch and skipped. Linear in the entries.
TUK_API Entries GroupEntries(Nodes nodes, DecodeContext& ctx);

// A struct field's key and its place among the fields.
struct FieldKey {
  std::string_view key;
  std::size_t index = 0;
};
// Finds for each field, through keys sorted by key, the group that gives it: groupOf[index] is
// the group's index in entries.groups, or npos. In strict mode, records each group whose key no
// field has, suggesting the nearest key.
TUK_API void MatchFields(const Entries& entries, std::span<const FieldKey> keys,
                         std::span<std::size_t> groupOf, DecodeContext& ctx);
// Records that the object at where lacks the required key.
TUK_API void MissingKey(const Object& where, std::string_view key, DecodeContext& ctx);
// Records each node but the first as given once too often, naming where the first one is.
TUK_API void RepeatedNodes(Nodes nodes, DecodeContext& ctx);

// node and the nodes after it on its Next chain.
TUK_API std::vector<const Object*> ChainOf(const Object& node);

}  // namespace tuk::decoding
