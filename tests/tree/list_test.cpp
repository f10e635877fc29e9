/*
 * Checks who owns the storage behind an ObjectList. Copies share one block until one of them
 * changes, a view points at the caller's array and leaves it as it was when a copy of the view
 * grows, and the nodes made by Elem(false) stay alive through a list that took them over. The
 * objects belong to Nodes, which each test declares before the lists that refer to them.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "nodes.hpp"
#include "tuk/object.hpp"

namespace tuk {
namespace {

using test::Nodes;

TEST(ObjectList, CopiesShareUntilOneChanges) {
  Nodes n;
  Object* a = n.make("a", ValueTypeNil);
  Object* b = n.make("b", ValueTypeNil);
  ObjectList first{a};
  ObjectList second = first;
  EXPECT_EQ(second.begin(), first.begin());  // shared, not copied

  second.push_back(b);
  EXPECT_EQ(first, (ObjectList{a}));
  EXPECT_EQ(second, (ObjectList{a, b}));

  ObjectList moved = std::move(second);
  EXPECT_TRUE(second.empty());  // a moved-from list is empty
  moved.clear();
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(first, (ObjectList{a}));
}

TEST(ObjectList, AViewNeverWritesTheReferencesItViews) {
  Nodes n;
  Object* a = n.make("a", ValueTypeNil);
  Object* b = n.make("b", ValueTypeNil);
  std::vector<Object*> kept = {a, b};
  ObjectList view = ObjectList::View(kept.data(), kept.size());
  EXPECT_EQ(view.begin(), kept.data());

  ObjectList changed = view;
  changed.push_back(a);
  EXPECT_EQ(changed, (ObjectList{a, b, a}));
  EXPECT_EQ(view, (ObjectList{a, b}));
  EXPECT_EQ(kept, (std::vector<Object*>{a, b}));
}

TEST(ObjectList, CopiesOfAChainLiveAsLongAsAnyListThatRefersToThem) {
  Nodes n;
  Object* a2 = n.make("a", ValueTypeString, std::string_view("two"));
  Object* a1 = n.make("a", ValueTypeList, ObjectList{a2}, a2);
  ObjectList grown;
  {
    // This list ends with the block, so the checks after it reach the copied nodes through grown
    // alone.
    const ObjectList copies = a1->Elem(false);
    grown = copies;
    // Growing a list of copies moves its references to a new block; the copies stay put.
    for (int i = 0; i < 100; ++i)
      grown.push_back(a2);
  }
  // The chain a1, a2 gives two copies at the front, and the 100 pushes follow them.
  ASSERT_EQ(grown.size(), 102u);
  EXPECT_EQ(std::get<ObjectList>(grown[0]->Value), (ObjectList{a2}));
  EXPECT_EQ(std::get<std::string_view>(grown[1]->Value), "two");
}

}  // namespace
}  // namespace tuk
