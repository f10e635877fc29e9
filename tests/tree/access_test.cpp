/*
 * Pins how the As... readers of Object turn a node into a typed value or an error in words. Some
 * nodes are built by hand and others come from Parse, whose errors also carry a line and column.
 * Each reader returns a Checked result, which is tested for success first and then gives either
 * its value or its error text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "tuk/object.hpp"
#include "tuk/parse.hpp"

namespace tuk {
namespace {

TEST(ObjectAccess, EachKindReadsAsItself) {
  // The list below holds the address of this node, not a copy, so it has to outlive that list.
  Object one{"", ValueTypeInt, std::int64_t{1}, nullptr};
  const Object i{"port", ValueTypeInt, std::int64_t{8443}, nullptr};
  const Object f{"ratio", ValueTypeFloat, -0.5, nullptr};
  const Object s{"name", ValueTypeString, std::string_view("checkout"), nullptr};
  const Object b{"debug", ValueTypeBool, false, nullptr};
  const Object l{"retry", ValueTypeList, ObjectList{&one}, nullptr};
  EXPECT_EQ(*i.AsInt(), 8443);
  EXPECT_EQ(*f.AsFloat(), -0.5);
  EXPECT_EQ(*s.AsString(), "checkout");
  // Tests that the read succeeded, not the flag itself; the value, false, is read through the
  // dereference on the next line.
  ASSERT_TRUE(b.AsBool());
  EXPECT_FALSE(*b.AsBool());
  EXPECT_TRUE(b.AsBool().error().empty());
  EXPECT_EQ(*l.AsList(), (ObjectList{&one}));
  int seen = 0;
  for (const Object* e : *l.AsList())
    seen += int(*e->AsInt());
  EXPECT_EQ(seen, 1);
}

TEST(ObjectAccess, AnyOtherKindIsAnErrorInPlainWords) {
  const Object s{"port", ValueTypeString, std::string_view("8443"), nullptr};
  const Object f{"ratio", ValueTypeFloat, 1.5, nullptr};
  // The quote inside the key comes out escaped in the message.
  const Object n{"a\"b", ValueTypeNil, {}, nullptr};
  const Object o{"tls", ValueTypeObject, {}, nullptr};
  // With an empty key there is no name to quote, so the message says "the value".
  const Object element{"", ValueTypeFloat, 1.5, nullptr};

  const auto port = s.AsInt();
  EXPECT_FALSE(port);
  EXPECT_EQ(port.error(), R"("port" is a string, not an integer)");
  // The text "8443" is not converted to a number, so the fallback 80 is what comes back.
  EXPECT_EQ(port.value_or(80), 80);
  EXPECT_EQ(f.AsInt().error(), R"("ratio" is a float, not an integer)");
  EXPECT_EQ(n.AsString().error(), R"("a\"b" is null, not a string)");
  EXPECT_EQ(o.AsList().error(), R"("tls" is an object, not a list)");
  EXPECT_EQ(s.AsObject().error(), R"("port" is a string, not an object)");
  EXPECT_EQ(element.AsBool().error(), "the value is a float, not a boolean");

  // A node whose value does not match its kind, as only hand-built trees have, is refused too.
  const Object broken{"x", ValueTypeInt, std::string_view("1"), nullptr};
  EXPECT_EQ(broken.AsInt().error(), R"("x" is marked an integer but holds no such value)");
  // The kind decides, so the text is refused even though the node does hold a string.
  EXPECT_FALSE(broken.AsString());
  EXPECT_FALSE(broken.AsFloat());
}

TEST(ObjectAccess, ErrorsOfAParsedTreeSayWhere) {
  const ParseResult parsed = Parse("service {\n  port = \"8443\"\n  tags = [1, \"x\"]\n}\n");
  ASSERT_FALSE(parsed.err);
  const Object* service = parsed.root->Get("service");
  EXPECT_EQ(service->Get("port")->AsInt().error(),
            R"(line 2, column 3: "port" is a string, not an integer)");
  EXPECT_EQ((*service->Get("tags")->AsList())[1]->AsBool().error(),
            "line 3, column 14: the value is a string, not a boolean");
}

// Above 2^53 not every integer is a double: 2^53 + 1 would round to 2^53, so it is refused rather
// than altered. Just below 2^63 doubles lie 1024 apart, which is why INT64_MAX - 1023 passes and
// its neighbour one lower fails.
TEST(ObjectAccess, AnIntegerReadsAsAFloatWhenADoubleHoldsItExactly) {
  const struct {
    std::int64_t value;
    bool exact;
  } cases[] = {
      {5, true},
      {std::int64_t{1} << 53, true},
      {(std::int64_t{1} << 53) + 1, false},
      {INT64_MIN, true},         // -2^63
      {INT64_MAX, false},        // rounds to 2^63, beyond the range
      {INT64_MAX - 1023, true},  // 2^63 - 1024, the largest double below 2^63
      {INT64_MAX - 1024, false},
  };
  for (const auto& c : cases) {
    const Object node{"timeout", ValueTypeInt, c.value, nullptr};
    const Checked<double> f = node.AsFloat();
    EXPECT_EQ(bool(f), c.exact) << c.value;
    if (f) {
      EXPECT_EQ(*f, double(c.value));
    } else {
      EXPECT_EQ(f.error(), "\"timeout\" is the integer " + std::to_string(c.value) +
                               ", which a float cannot hold exactly");
    }
  }
}

TEST(ObjectAccess, AsObjectGivesAnObjectsOwnEntries) {
  const ParseResult parsed = Parse("tls { cert = 1 key = 2 } tls { ca = 3 } empty {}");
  ASSERT_FALSE(parsed.err);
  const Checked<ObjectList> tls = parsed.root->Get("tls")->AsObject();
  ASSERT_TRUE(tls);
  // Only the first tls block is read, giving cert and key; ca belongs to the second block and must
  // not be merged in.
  ASSERT_EQ(tls->size(), 2u);
  EXPECT_EQ((*tls)[0]->Key, "cert");
  EXPECT_EQ((*tls)[1]->Key, "key");
  EXPECT_TRUE(parsed.root->Get("empty")->AsObject()->empty());
  // An object node without a value reads as having no entries, unlike a mismatched integer node,
  // which is an error.
  const Object handBuilt{"o", ValueTypeObject, {}, nullptr};
  EXPECT_TRUE(handBuilt.AsObject()->empty());
}

}  // namespace
}  // namespace tuk
