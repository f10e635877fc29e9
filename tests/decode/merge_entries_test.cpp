#include "decode/merge_entries.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "colliding_keys.hpp"
#include "tuk/object.hpp"

namespace tuk::decoding {
namespace {

// The entries of repeated blocks merge by key in work linear in their number, even for keys
// picked to collide under std::hash: a table under it would walk every key before each one.
TEST(MergeEntries, KeysChosenToCollideMergeInLinearWork) {
  const std::vector<std::string> keys = keysCollidingUnderStdHash(12);
  const std::size_t n = keys.size();
  // Two blocks, each with every key: the second block's entries join the first's groups.
  std::deque<Object> nodes;
  ObjectList first;
  ObjectList second;
  for (const std::string& key : keys) {
    first.push_back(&nodes.emplace_back(key, ValueTypeInt, std::int64_t(1)));
    second.push_back(&nodes.emplace_back(key, ValueTypeInt, std::int64_t(2)));
  }
  const Object one("b", ValueTypeObject, first);
  const Object two("b", ValueTypeObject, second);
  const Object* const blocks[] = {&one, &two};

  Entries entries;
  const std::size_t probes = MergeEntries(Nodes(blocks), entries);
  EXPECT_LT(probes, 6 * n);
  ASSERT_EQ(entries.groups.size(), n);
  for (std::size_t i = 0; i < n; i += n / 8) {
    SCOPED_TRACE(i);
    const Entries::Group& g = entries.groups[i];
    EXPECT_EQ(g.key, keys[i]);
    const Nodes of = entries.of(g);
    ASSERT_EQ(of.size(), 2u);
    EXPECT_EQ(of[0], first[i]);
    EXPECT_EQ(of[1], second[i]);
  }
}

}  // namespace
}  // namespace tuk::decoding
