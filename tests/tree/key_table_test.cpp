/*
 * Checks that KeyTable gives each distinct key one lasting number and that the cost of doing so
 * stays low for keys picked to collide. The helper probesToNumber fills a table under a chosen
 * hash and returns its probe count, so the same keys can be measured under std::hash and under the
 * keyed hash. The other tests cover repeated keys, growth and the hash rounds themselves.
 */
#include "tree/key_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory_resource>
#include <string>
#include <vector>

#include "colliding_keys.hpp"
#include "tree/key_hash.hpp"

namespace tuk {
namespace {

using namespace std::string_literals;

struct StdHash {
  std::uint64_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};

// Looks every key up twice. The second pass offers keys.size(), a number no key holds, so a key
// lost from the table would come back with that number and fail. The keys must be distinct, or the
// first pass fails.
template <class Hash>
std::size_t probesToNumber(const std::vector<std::string>& keys) {
  KeyTable<Hash> table(keys.size(), std::pmr::get_default_resource());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(table.findOrAdd(keys[i], i), i);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(table.findOrAdd(keys[i], keys.size()), i);
  }
  return table.probes();
}

TEST(KeyTable, KeysChosenToCollideCostNoMoreThanAnyOthers) {
  const std::vector<std::string> keys = keysCollidingUnderStdHash(11);
  const std::size_t n = keys.size();
  // Under the unkeyed hash they all collide and every lookup walks all keys before it...
  EXPECT_GT(probesToNumber<StdHash>(keys), n * n / 2);
  // ...while the keyed hash spreads them: a few slots a lookup, as for any keys.
  EXPECT_LT(probesToNumber<KeyHash>(keys), 2 * n * 3);
}

TEST(KeyTable, NumbersDistinctKeysAndGrows) {
  KeyTable<> table(0, std::pmr::get_default_resource());
  const std::vector<std::string_view> keys = {"a", "", "b", "a", "A", "", "ab", "b"};
  std::vector<std::size_t> got;
  std::size_t fresh = 0;
  for (const std::string_view k : keys) {
    const std::size_t n = table.findOrAdd(k, fresh);
    // The offered number comes back only for a new key: the second "a" is offered 3 but gets 0, so
    // 3 is still free for "A".
    if (n == fresh) ++fresh;
    got.push_back(n);
  }
  EXPECT_EQ(got, (std::vector<std::size_t>{0, 1, 2, 0, 3, 1, 4, 2}));

  std::vector<std::string> many;
  for (int i = 0; i < 1000; ++i)
    many.push_back(std::to_string(i));
  // Numbers go on from 5 because five distinct keys are already in the table.
  for (std::size_t i = 0; i < many.size(); ++i)
    ASSERT_EQ(table.findOrAdd(many[i], 5 + i), 5 + i);
  for (std::size_t i = 0; i < many.size(); ++i)
    ASSERT_EQ(table.findOrAdd(many[i], 0), 5 + i);
}

TEST(KeyHash, RoundsMatchThePublishedVectors) {
  // SipHash-2-4 under the key 00 01 ... 0f, of the messages 00 01 ... (n-1).
  const HashKey key{0x0706050403020100, 0x0f0e0d0c0b0a0908};
  // The s suffix keeps the length of the literal; built from a plain char pointer, the string
  // would end at its leading zero byte.
  const std::string message = "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e"s;
  EXPECT_EQ((sipHash<2, 4>(message.substr(0, 0), key)), 0x726fdb47dd0e0e31u);
  EXPECT_EQ((sipHash<2, 4>(message.substr(0, 1), key)), 0x74f839c593dc67fdu);
  EXPECT_EQ((sipHash<2, 4>(message, key)), 0xa129ca6149be45e5u);
}

}  // namespace
}  // namespace tuk
