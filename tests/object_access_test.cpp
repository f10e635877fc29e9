/*
 * Checks the typed accessors of Object on nodes built by hand: each gives the value when the kind
 * fits, and otherwise an error text that names the key and both kinds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tuk/object.hpp"

namespace tuk {
namespace {

TEST(ObjectAccess, EachKindReadsAsItself) {
  Object one{"", ValueTypeInt, std::int64_t{1}, nullptr};
  const Object i{"port", ValueTypeInt, std::int64_t{8443}, nullptr};
  const Object f{"ratio", ValueTypeFloat, -0.5, nullptr};
  const Object s{"name", ValueTypeString, std::string_view("checkout"), nullptr};
  const Object b{"debug", ValueTypeBool, false, nullptr};
  const Object l{"retry", ValueTypeList, ObjectList{&one}, nullptr};
  EXPECT_EQ(*i.AsInt(), 8443);
  EXPECT_EQ(*f.AsFloat(), -0.5);
  EXPECT_EQ(*s.AsString(), "checkout");
  // The result tests true because it holds a value, even though that value is false; the next line
  // reads the value itself.
  ASSERT_TRUE(b.AsBool());
  EXPECT_FALSE(*b.AsBool());
  EXPECT_TRUE(b.AsBool().error().empty());
  EXPECT_EQ(*l.AsList(), (ObjectList{&one}));
  int seen = 0;
  for (const Object* e : *l.AsList())
    seen += int(*e->AsInt());
  EXPECT_EQ(seen, 1);
}

TEST(ObjectAccess, AnyOtherKindIsAnErrorNamingKeyAndKinds) {
  const Object s{"port", ValueTypeString, std::string_view("8443"), nullptr};
  // An integer is not widened: AsFloat refuses it although 1 has an exact float form.
  const Object i{"ratio", ValueTypeInt, std::int64_t{1}, nullptr};
  // The quote in the key must come out escaped in the message.
  const Object n{"a\"b", ValueTypeNil, {}, nullptr};
  const Object o{"tls", ValueTypeObject, {}, nullptr};
  // With an empty key, as list elements have here, the message says "value" instead of naming a
  // key.
  const Object element{"", ValueTypeFloat, 1.5, nullptr};

  const auto port = s.AsInt();
  EXPECT_FALSE(port);
  EXPECT_EQ(port.error(), R"(key "port" is ValueTypeString, not ValueTypeInt)");
  EXPECT_EQ(port.value_or(80), 80);
  EXPECT_EQ(i.AsFloat().error(), R"(key "ratio" is ValueTypeInt, not ValueTypeFloat)");
  EXPECT_EQ(n.AsString().error(), R"(key "a\"b" is ValueTypeNil, not ValueTypeString)");
  EXPECT_EQ(o.AsList().error(), R"(key "tls" is ValueTypeObject, not ValueTypeList)");
  EXPECT_EQ(element.AsBool().error(), "value is ValueTypeFloat, not ValueTypeBool");

  // A node whose value does not match its kind, as only hand-built trees have, is refused too.
  const Object broken{"x", ValueTypeInt, std::string_view("1"), nullptr};
  // AsInt must look past Type at the stored value, and AsString must look past the value at Type;
  // checking either alone would let one of these through.
  EXPECT_FALSE(broken.AsInt());
  EXPECT_FALSE(broken.AsString());
}

}  // namespace
}  // namespace tuk
