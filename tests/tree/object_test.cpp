/*
 * Checks Object as a node of a chain linked through Next, which Len counts, Elem copies or
 * expands, and Get searches. The tests build nodes by hand and mostly compare pointers, so
 * expanding and searching must return the very nodes put in, while Elem(false) must return new
 * ones. The last tests cover the names of the value types, and the kind and position that must
 * outlast writes to other fields.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "nodes.hpp"
#include "tuk/object.hpp"

namespace tuk {
namespace {

// Hand-built nodes, and ints in one call.
struct Nodes : test::Nodes {
  Object* num(std::string_view key, std::int64_t v, Object* next = nullptr) {
    return make(key, ValueTypeInt, v, next);
  }
};

TEST(Object, LenCountsTheChainFromTheNode) {
  Nodes n;
  Object* a3 = n.num("a", 3);
  Object* a2 = n.num("a", 2, a3);
  Object* a1 = n.num("a", 1, a2);
  EXPECT_EQ(a1->Len(), 3);
  EXPECT_EQ(a2->Len(), 2);
  EXPECT_EQ(a3->Len(), 1);
  // The free functions Len and Elem accept a null node and treat it as an empty chain.
  EXPECT_EQ(Len(nullptr), 0);
}

TEST(Object, ElemWithoutExpandCopiesTheChain) {
  Nodes n;
  Object* a3 = n.make("a", ValueTypeString, std::string_view("three"));
  Object* a2 = n.make("a", ValueTypeBool, true, a3);
  Object* a1 = n.num("a", 1, a2);
  const ObjectList copies = a1->Elem(false);
  ASSERT_EQ(copies.size(), 3U);
  const Object* originals[] = {a1, a2, a3};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(copies[i], originals[i]);
    EXPECT_EQ(copies[i]->Key, "a");
    EXPECT_EQ(copies[i]->Type, originals[i]->Type);
    EXPECT_EQ(copies[i]->Value, originals[i]->Value);
    // Copies are not linked to one another; their order in the list is what keeps the order of the
    // chain. The originals stay linked, as checked below.
    EXPECT_EQ(copies[i]->Next, nullptr);
  }
  EXPECT_EQ(a1->Next, a2);
  EXPECT_EQ(a2->Next, a3);
  EXPECT_TRUE(Elem(nullptr, false).empty());

  // The copies live as long as any list that refers to them.
  ObjectList kept = copies;
  { const ObjectList dropped = std::move(copies); }
  EXPECT_EQ(std::get<std::int64_t>(kept[0]->Value), 1);
}

TEST(Object, ElemWithExpand) {
  Nodes n;
  Object* x = n.num("x", 1);
  Object* y = n.num("y", 2);
  Object* z = n.num("z", 3);
  Object* p = n.num("", 4);
  Object* q = n.num("", 5);

  // The scalar expands to itself alone, even though another node follows it on the chain.
  Object* second = n.num("i", 2);
  Object* scalar = n.num("i", 1, second);
  EXPECT_EQ(scalar->Elem(true), (ObjectList{scalar}));

  EXPECT_TRUE(n.make("n", ValueTypeNil)->Elem(true).empty());

  Object* list = n.make("l", ValueTypeList, ObjectList{p, q}, second);
  EXPECT_EQ(list->Elem(true), (ObjectList{p, q}));

  // Expanding an object joins the bodies along its chain in order: x and y from o1, then z from
  // o2.
  Object* o2 = n.make("o", ValueTypeObject, ObjectList{z});
  Object* o1 = n.make("o", ValueTypeObject, ObjectList{x, y}, o2);
  EXPECT_EQ(o1->Elem(true), (ObjectList{x, y, z}));

  // An empty body at the head hides what the rest of the chain holds.
  Object* e1 = n.make("o", ValueTypeObject, {}, o2);
  EXPECT_TRUE(e1->Elem(true).empty());

  // A chain node that holds no list is skipped, not read as one.
  Object* tail = n.num("o", 7);
  Object* mixed2 = n.make("o", ValueTypeObject, ObjectList{z}, tail);
  Object* mixedScalar = n.make("o", ValueTypeNil, {}, mixed2);
  Object* mixed = n.make("o", ValueTypeObject, ObjectList{x}, mixedScalar);
  EXPECT_EQ(mixed->Elem(true), (ObjectList{x, z}));
  // Get must pass over the scalar in the middle of the chain too, or it would stop before reaching
  // z.
  EXPECT_EQ(mixed->Get("z"), z);

  // An object node built by hand holding a scalar, alone on its chain, has no elements.
  EXPECT_TRUE(n.make("o", ValueTypeObject, std::int64_t{1})->Elem(true).empty());
}

TEST(Object, GetExactAndInsensitive) {
  Nodes n;
  Object* upper = n.num("Foo", 1);
  Object* lower = n.num("foo", 2);
  // U+212A is the Kelvin sign, which folds to k, so "key" finds this node only when case is
  // ignored.
  Object* kelvin = n.num("\u212Aey", 3);
  Object* root = n.make("", ValueTypeObject, ObjectList{upper, lower, kelvin});
  EXPECT_EQ(root->Get("foo"), lower);
  // With case ignored the first match in list order wins, even over an exact one: "foo" gives the
  // node "Foo" because it stands before "foo".
  EXPECT_EQ(root->Get("foo", true), upper);
  EXPECT_EQ(root->Get("FOO"), nullptr);
  EXPECT_EQ(root->Get("FOO", true), upper);
  EXPECT_EQ(root->Get("key", true), kelvin);
  EXPECT_EQ(root->Get("fo", true), nullptr);
  EXPECT_EQ(root->Get("bar", true), nullptr);

  Object* list = n.make("l", ValueTypeList, ObjectList{upper});
  // A list has no keys to search, even when an element of it carries the key asked for.
  EXPECT_EQ(list->Get("Foo"), nullptr);
  EXPECT_EQ(n.make("e", ValueTypeObject)->Get("Foo"), nullptr);
}

TEST(Object, GetLooksThroughTheWholeChain) {
  Nodes n;
  Object* c = n.num("c", 2);
  Object* b = n.num("b", 1);
  Object* a2 = n.make("a", ValueTypeObject, ObjectList{c});
  Object* a1 = n.make("a", ValueTypeObject, ObjectList{b}, a2);
  EXPECT_EQ(a1->Get("c"), c);
  EXPECT_EQ(a1->Get("b"), b);
  // The search runs forward from the node it is called on, so a2 does not see b, which the node
  // before it holds.
  EXPECT_EQ(a2->Get("b"), nullptr);
}

TEST(ValueTypeName, NamesAndNumbers) {
  EXPECT_EQ(String(ValueTypeUnknown), "ValueTypeUnknown");
  EXPECT_EQ(String(ValueTypeFloat), "ValueTypeFloat");
  EXPECT_EQ(String(ValueTypeString), "ValueTypeString");
  EXPECT_EQ(String(ValueTypeList), "ValueTypeList");
  EXPECT_EQ(String(ValueTypeObject), "ValueTypeObject");
  // A number without a name of its own is shown as the number, up to the largest that fits in a
  // byte.
  EXPECT_EQ(String(ValueType(8)), "ValueType(8)");
  EXPECT_EQ(String(ValueType(255)), "ValueType(255)");
}

TEST(Object, TheKindAndPositionSurviveEveryChangeOfValue) {
  // Type, Line and Column share bytes with the padding of Key and Value: writing those must not
  // touch them.
  Object one{"", ValueTypeInt, std::int64_t{1}, nullptr};
  Object node{"key", ValueTypeInt, std::int64_t{7}, nullptr, Position{123456, 654321}};
  const Value values[] = {std::monostate{},         1.5,  std::int64_t{-1},
                          std::string_view("text"), true, ObjectList{&one, &one}};
  // The second round begins by writing the empty value over the list left by the first, so
  // releasing a list is covered as well as storing one. It also shrinks the key from a long text
  // to an empty one.
  for (int round = 0; round < 2; ++round) {
    for (const Value& v : values) {
      node.Value = v;
      node.Key = round == 0 ? "a much longer key than before" : "";
      EXPECT_EQ(node.Type, ValueTypeInt);
      EXPECT_EQ(node.Pos(), (Position{123456, 654321}));
    }
  }
  node.Value.emplace<ObjectList>(ObjectList{&one});
  // The swap hands node the int 1 and gives the list to one, so the copy below reads 1 and not the
  // 7 that node began with. Type still says int, as it did while Value held a list.
  std::swap(node.Value, one.Value);
  Object copy = node;
  EXPECT_EQ(copy.Type, ValueTypeInt);
  EXPECT_EQ(copy.Pos(), (Position{123456, 654321}));
  EXPECT_EQ(*copy.AsInt(), 1);
}

}  // namespace
}  // namespace tuk
