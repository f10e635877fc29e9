#include "decode/merge_entries.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tuk/object.hpp"

namespace tuk::decoding {
namespace {

// Distinct 8 * (bits + 1)-byte texts that share one std::hash value: libstdc++ mixes each 8-byte
// block by a function that does not depend on its seed, and two blocks a and b whose mixed
// values differ in the top bit only cancel out in pairs, so every text of blocks a and b with an
// even number of b's hashes alike.
std::vector<std::string> keysCollidingUnderStdHash(int bits) {
  constexpr std::uint64_t kMul = 0xc6a4a7935bd1e995;
  std::uint64_t inverse = kMul;  // Newton's iteration for kMul's inverse modulo 2^64
  for (int i = 0; i < 5; ++i)
    inverse *= 2 - kMul * inverse;
  const auto shiftMix = [](std::uint64_t v) { return v ^ (v >> 47); };
  const std::uint64_t a = 0x0123456789abcdef;
  const std::uint64_t mixedA = shiftMix(a * kMul) * kMul;
  const std::uint64_t b = shiftMix((mixedA ^ (std::uint64_t{1} << 63)) * inverse) * inverse;
  const auto block = [](std::uint64_t v) {
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i)
      s[i] = char(v >> (8 * i));
    return s;
  };
  std::vector<std::string> keys;
  for (int i = 0; i < (1 << bits); ++i) {
    std::string key;
    int parity = 0;
    for (int j = 0; j < bits; ++j) {
      const int bit = (i >> j) & 1;
      parity ^= bit;
      key += block(bit ? b : a);
    }
    keys.push_back(key + block(parity ? b : a));
  }
  return keys;
}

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
