/*
 * Compares GoString's output with exact strings in the style of Go's `%#v`. Most tests go through
 * `render`, which builds one unlinked node, while the others link nodes by hand through `Next` and
 * ObjectList. Nodes refer to each other by plain pointers, so the objects must stay where they are
 * until the string has been made. The last test works with sizes and offsets, because its strings
 * are far too long to write down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tuk/object.hpp"

namespace tuk {
namespace {

// `Next` is null, so every result ends in `Next:<nil>}`. Without a third argument the value is
// empty and prints as `interface {}(nil)`.
std::string render(std::string_view key, ValueType type, tuk::Value value = {}) {
  return Object{key, type, std::move(value), nullptr}.GoString();
}

TEST(GoString, EachKindOfValue) {
  EXPECT_EQ(render("a", ValueTypeInt, std::int64_t{1}),
            R"(*tuk.Object{Key:"a", Type:0x2, Value:1, Next:<nil>})");
  EXPECT_EQ(render("f", ValueTypeFloat, 1.5),
            R"(*tuk.Object{Key:"f", Type:0x1, Value:1.5, Next:<nil>})");
  EXPECT_EQ(render("s", ValueTypeString, std::string_view("x\"y")),
            R"(*tuk.Object{Key:"s", Type:0x3, Value:"x\"y", Next:<nil>})");
  EXPECT_EQ(render("b", ValueTypeBool, false),
            R"(*tuk.Object{Key:"b", Type:0x4, Value:false, Next:<nil>})");
  EXPECT_EQ(render("n", ValueTypeNil),
            R"(*tuk.Object{Key:"n", Type:0x5, Value:interface {}(nil), Next:<nil>})");
  // An empty list prints as a typed nil, not as a pair of empty braces.
  EXPECT_EQ(render("l", ValueTypeList, ObjectList{}),
            R"(*tuk.Object{Key:"l", Type:0x6, Value:[]*tuk.Object(nil), Next:<nil>})");
  // A type outside the named ones still prints, as its number in hex: 200 is 12*16 + 8, so 0xc8.
  // The value is shown by what it holds, here an integer.
  EXPECT_EQ(render("", ValueType(200), std::int64_t{-7}),
            R"(*tuk.Object{Key:"", Type:0xc8, Value:-7, Next:<nil>})");
}

// Nodes are declared before those that point to them. `a2` is not in the root's list; it appears
// only inside the `Next` of `a1`.
TEST(GoString, ListsAndChainsNest) {
  Object one{"", ValueTypeInt, std::int64_t{1}, nullptr};
  Object two{"", ValueTypeString, std::string_view("2"), nullptr};
  Object a2{"a", ValueTypeBool, true, nullptr};
  Object a1{"a", ValueTypeList, ObjectList{&one, &two}, &a2};
  Object root{"", ValueTypeObject, ObjectList{&a1}, nullptr};
  EXPECT_EQ(root.GoString(),
            R"(*tuk.Object{Key:"", Type:0x7, Value:[]*tuk.Object{*tuk.Object{Key:"a", Type:0x6, )"
            R"(Value:[]*tuk.Object{*tuk.Object{Key:"", Type:0x2, Value:1, Next:<nil>}, )"
            R"(*tuk.Object{Key:"", Type:0x3, Value:"2", Next:<nil>}}, Next:*tuk.Object{Key:"a", )"
            R"(Type:0x4, Value:true, Next:<nil>}}}, Next:<nil>})");
}

TEST(GoString, TextEscapes) {
  const std::string text =
      "tab\t nl\n \a\b\f\r\v nul\x01\x7f"
      "\xc2\x85 é \u00a0 \u200b \U000E0001 \xff";
  EXPECT_EQ(render(text, ValueTypeNil),
            R"(*tuk.Object{Key:"tab\t nl\n \a\b\f\r\v nul\x01\x7f\u0085 é \u00a0 \u200b )"
            R"(\U000e0001 \xff", Type:0x5, Value:interface {}(nil), Next:<nil>})");
}

TEST(GoString, FloatForms) {
  // The shortest digits that read back are expected, with an exponent from 1e6 upwards and below
  // 1e-4: 123456 stays plain, 1234567 becomes 1.234567e+06. Negative zero keeps its sign.
  const std::pair<double, std::string_view> cases[] = {
      {1.0, "1"},
      {-0.0, "-0"},
      {0.5, "0.5"},
      {123456, "123456"},
      {1e6, "1e+06"},
      {1234567, "1.234567e+06"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {123.4568, "123.4568"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e21, "1e+21"},
      {1e100, "1e+100"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::infinity(), "+Inf"},
      {-std::numeric_limits<double>::infinity(), "-Inf"},
      {std::nan(""), "NaN"},
  };
  for (const auto& [v, text] : cases) {
    EXPECT_EQ(render("", ValueTypeFloat, v),
              "*tuk.Object{Key:\"\", Type:0x1, Value:" + std::string(text) + ", Next:<nil>}");
  }
}

// Recursion over a chain or a nesting of a million nodes could exhaust the stack, so both
// directions are tried.
TEST(GoString, AMillionLongChainAndAMillionDeepNesting) {
  constexpr std::size_t kCount = 1'000'000;
  // The vector has its full size before any node is linked, so the addresses stored in `Next` stay
  // valid.
  std::vector<Object> chain(kCount, Object{"k", ValueTypeNil, {}, nullptr});
  for (std::size_t i = 0; i + 1 < kCount; ++i)
    chain[i].Next = &chain[i + 1];
  const std::string flat = chain[0].GoString();
  // Every node adds the same text up to `Next:` and one closing brace; the last link adds the five
  // characters of `<nil>`. All kCount braces follow that `<nil>`, which fixes its offset.
  EXPECT_EQ(
      flat.size(),
      kCount * (sizeof(R"(*tuk.Object{Key:"k", Type:0x5, Value:interface {}(nil), Next:})") - 1) +
          5);
  EXPECT_EQ(flat.rfind("<nil>"), flat.size() - kCount - 5);

  std::vector<Object> nest(kCount, Object{"", ValueTypeObject, {}, nullptr});
  for (std::size_t i = 0; i + 1 < kCount; ++i)
    nest[i].Value = ObjectList{&nest[i + 1]};
  const std::string deep = nest[0].GoString();
  EXPECT_EQ(deep.substr(0, 60), R"(*tuk.Object{Key:"", Type:0x7, Value:[]*tuk.Object{*tuk.Objec)");
  const std::string_view open = R"(*tuk.Object{Key:"", Type:0x7, Value:[]*tuk.Object{)";
  const std::string_view close = "}, Next:<nil>}";
  const std::string_view last =
      R"(*tuk.Object{Key:"", Type:0x7, Value:interface {}(nil), Next:<nil>})";
  // Each of the outer kCount - 1 nodes wraps the next in `open` and `close`, and the innermost,
  // which has no value, prints as `last`. That one must therefore start right after all the
  // openings.
  EXPECT_EQ(deep.size(), (kCount - 1) * (open.size() + close.size()) + last.size());
  EXPECT_EQ(deep.find(last), (kCount - 1) * open.size());
}

}  // namespace
}  // namespace tuk
