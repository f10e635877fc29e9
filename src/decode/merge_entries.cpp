#include "decode/merge_entries.hpp"

#include <cstddef>
#include <memory_resource>
#include <utility>
#include <variant>
#include <vector>

#include "tree/key_table.hpp"

namespace tuk::decoding {

namespace {

const ObjectList* entriesOf(const Object& o) {
  return o.Type == ValueTypeObject ? std::get_if<ObjectList>(&o.Value) : nullptr;
}

}  // namespace

// One pass numbers the groups and counts their nodes, a second places each node after those of
// its group before it.
std::size_t MergeEntries(Nodes nodes, Entries& out) {
  std::size_t expected = 0;
  for (const Object* object : nodes) {
    if (const ObjectList* entries = entriesOf(*object)) expected += entries->size();
  }
  std::pmr::monotonic_buffer_resource scratch;
  KeyTable<> groupOfKey(expected, &scratch);
  std::vector<std::pair<std::size_t, const Object*>> found;  // (group, node), in document order
  for (const Object* object : nodes) {
    const ObjectList* entries = entriesOf(*object);
    if (!entries) continue;
    for (const Object* e : *entries) {
      if (!e) continue;
      const std::size_t group = groupOfKey.findOrAdd(e->Key, out.groups.size());
      if (group == out.groups.size()) out.groups.push_back({e->Key, 0, 0});
      for (const Object* o = e; o; o = o->Next) {
        found.emplace_back(group, o);
        ++out.groups[group].end;  // counts for now
      }
    }
  }
  std::size_t begin = 0;
  for (Entries::Group& g : out.groups) {
    const std::size_t count = g.end;
    g.begin = g.end = begin;
    begin += count;
  }
  out.nodes.resize(found.size());
  for (const auto& [group, node] : found)
    out.nodes[out.groups[group].end++] = node;
  return groupOfKey.probes();
}

}  // namespace tuk::decoding
