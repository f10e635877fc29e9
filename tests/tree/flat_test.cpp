#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "tuk/object.hpp"

namespace tuk {
namespace {

struct Nodes {
  std::deque<Object> store;
  Object* make(std::string_view key, Object* next = nullptr) {
    return &store.emplace_back(key, ValueTypeNil, std::monostate{}, next);
  }
};

TEST(Flat, ChainsSameKeysBehindTheFirst) {
  Nodes n;
  Object* a1 = n.make("a");
  Object* b1 = n.make("b");
  Object* a2 = n.make("a");
  Object* c1 = n.make("c");
  Object* b2 = n.make("b");
  Object* upper = n.make("A");
  EXPECT_EQ(Flat({a1, b1, a2, c1, b2, upper}), (ObjectList{a1, b1, c1, upper}));
  EXPECT_EQ(a1->Next, a2);
  EXPECT_EQ(b1->Next, b2);
  EXPECT_EQ(a2->Next, nullptr);
  EXPECT_EQ(b2->Next, nullptr);
  EXPECT_EQ(c1->Next, nullptr);
  EXPECT_TRUE(Flat({}).empty());
}

TEST(Flat, KeepsChainsThatWereThereBefore) {
  Nodes n;
  Object* x = n.make("a");
  Object* a1 = n.make("a", x);
  Object* a2 = n.make("a");
  EXPECT_EQ(Flat({a1, a2}), (ObjectList{a1}));
  EXPECT_EQ(x->Next, a2);

  Object* y = n.make("a");
  Object* b2 = n.make("a", y);
  Object* b1 = n.make("a");
  Object* b3 = n.make("a");
  Flat({b1, b2, b3});
  EXPECT_EQ(b1->Next, b2);
  EXPECT_EQ(b2->Next, y);
  EXPECT_EQ(y->Next, b3);
}

TEST(Flat, ManyKeysAndManyRepeats) {
  // Long enough lists take the hashed path; the result must not depend on it.
  Nodes n;
  std::vector<std::string> keys;
  for (int i = 0; i < 50; ++i)
    keys.push_back(std::to_string(i % 20) + "k");
  ObjectList list;
  for (const std::string& k : keys)
    list.push_back(n.make(k));
  const ObjectList heads = Flat(list);
  ASSERT_EQ(heads.size(), 20U);
  for (std::size_t i = 0; i < heads.size(); ++i) {
    EXPECT_EQ(heads[i], list[i]);
    EXPECT_EQ(heads[i]->Len(), i < 10 ? 3 : 2);
    EXPECT_EQ(heads[i]->Next, list[i + 20]);
  }
}

TEST(Flat, EmptyKeysWithAndWithoutData) {
  // The default empty key has a null data(); one read from a text points into the text. They
  // are the same key, on the scanning path and the hashed one, and telling so reads no bytes
  // (the sanitizers stop a null pointer handed to memcmp, even for no bytes).
  static constexpr char kText[] = "x";
  const std::string_view bare;
  const std::string_view inText(kText, 0);
  for (const std::size_t count : {3U, 40U}) {
    SCOPED_TRACE(count);
    Nodes n;
    ObjectList list;
    for (std::size_t i = 0; i < count; ++i)
      list.push_back(n.make(i % 2 == 0 ? bare : inText));
    EXPECT_EQ(Flat(list), (ObjectList{list[0]}));
    EXPECT_EQ(list[0]->Len(), std::int64_t(count));
  }
}

TEST(Flat, AMillionEntriesOfOneKeyTakeLinearTime) {
  constexpr int kCount = 1'000'000;
  std::vector<Object> nodes(kCount, Object{"same", ValueTypeNil, {}, nullptr});
  ObjectList list;
  for (Object& o : nodes)
    list.push_back(&o);
  EXPECT_EQ(Flat(list), (ObjectList{&nodes[0]}));
  EXPECT_EQ(nodes[0].Len(), kCount);
  for (int i = 0; i + 1 < kCount; ++i)
    ASSERT_EQ(nodes[i].Next, &nodes[i + 1]);
}

}  // namespace
}  // namespace tuk
