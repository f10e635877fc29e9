/*
 * Checks ToJson against exact strings and by reading its output back with nlohmann::json. The
 * trees are either built by hand, through `Nodes` or in vectors, or parsed from the bundled
 * examples. `parsed` is the shared step for reading back: it fails the test on invalid JSON, after
 * which the values are compared. Very large trees are checked mainly by computed sizes and
 * offsets.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "nodes.hpp"
#include "tuk/json.hpp"
#include "tuk/parse_file.hpp"

namespace tuk {
namespace {

using nlohmann::json;

using test::Nodes;

// Parses JSON strictly; a failure fails the test.
json parsed(const std::string& text) {
  // The `false` turns exceptions off: on bad input the parser returns a discarded value, which the
  // next line reports together with the text.
  json j = json::parse(text, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << text;
  return j;
}

TEST(Json, KindsChainsAndEmptyValues) {
  Nodes n;
  Object* one = n.make("", ValueTypeInt, std::int64_t{1});
  Object* text = n.make("", ValueTypeString, std::string_view("x"));
  Object* nil = n.make("", ValueTypeNil);
  Object* list = n.make("list", ValueTypeList, ObjectList{one, text, nil});
  Object* empty = n.make("empty", ValueTypeList, ObjectList{});
  // The chain is made from its end, since each node needs the one after it: a1 leads to a2 and
  // then to a3.
  Object* a3 = n.make("a", ValueTypeObject);
  Object* a2 = n.make("a", ValueTypeBool, false, a3);
  Object* a1 = n.make("a", ValueTypeFloat, 2.0, a2);
  // Written as a subtraction because 9223372036854775808 does not fit in an int64, so the minimum
  // has no literal of its own.
  Object* inner = n.make("i", ValueTypeInt, std::int64_t{-9223372036854775807 - 1});
  Object* body = n.make("body", ValueTypeObject, ObjectList{inner});
  Object* root = n.make("", ValueTypeObject, ObjectList{list, empty, a1, body});

  const std::string out = ToJson(*root);
  // Nodes chained under one key become an array, an object without a value becomes `{}`, and 2.0
  // keeps its `.0` so that it still reads as a float.
  EXPECT_EQ(out, R"({"list":[1,"x",null],"empty":[],"a":[2.0,false,{}],)"
                 R"("body":{"i":-9223372036854775808}})");
  const json j = parsed(out);
  EXPECT_TRUE(j["a"][0].is_number_float());
  EXPECT_EQ(j["body"]["i"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());

  // A member alone, and a chain, as the get command shows them.
  EXPECT_EQ(ToJson(*inner), "-9223372036854775808");
  // Starting from the middle of a chain gives the rest of it, without the node before; `inner`,
  // which has no `Next`, gives its bare value.
  EXPECT_EQ(ToJson(*a2), "[false,{}]");
  EXPECT_EQ(ToJson(*n.make("", ValueTypeObject)), "{}");
}

TEST(Json, StringsEscapeQuotesBackslashesAndControlCharacters) {
  std::string all;
  // Covers ASCII from 1 to 127 in order, which is why the searches below can expect neighbouring
  // characters side by side.
  for (int c = 1; c < 0x80; ++c)
    all.push_back(char(c));
  all += "\xc3\xa9 \xe2\x80\xa8 \xf0\x9f\x98\x80";  // é, U+2028, an emoji: as they stand
  Nodes n;
  Object* s = n.make("k\"\\\n", ValueTypeString, std::string_view(all));
  const std::string out = ToJson(*n.make("", ValueTypeObject, ObjectList{s}));
  EXPECT_NE(out.find(R"("k\"\\\u000a":)"), std::string::npos) << out;
  EXPECT_NE(out.find(R"(\u0001\u0002)"), std::string::npos) << out;
  // 0x1f to 0x23 in a row: the last control character is escaped, the blank and `!` are not, the
  // quote is, and `#` is not.
  EXPECT_NE(out.find(R"(\u001f !\"#)"), std::string::npos) << out;
  EXPECT_NE(out.find("\x7f"), std::string::npos) << out;
  EXPECT_EQ(parsed(out)["k\"\\\n"].get<std::string>(), all);

  // Bytes that are not UTF-8 would make the document invalid.
  Object* bad = n.make("", ValueTypeString,
                       std::string_view("a\xff"
                                        "b\xc3"));
  // Each bad byte becomes one U+FFFD: \xff can never occur in UTF-8, and \xc3 lacks its second
  // byte. The literals are split because `b` is a hex digit and would otherwise be read as part of
  // \xff.
  EXPECT_EQ(ToJson(*bad), R"("a\ufffdb\ufffd")");
  EXPECT_EQ(parsed(ToJson(*bad)).get<std::string>(),
            "a\xef\xbf\xbd"
            "b\xef\xbf\xbd");
}

TEST(Json, FloatsReadBackAsTheSameDoubleAndAsFloats) {
  std::vector<double> values = {0.0,  -0.0,   1.0,    -1.5,  0.1 + 0.2, 1e6,
                                1e21, 1e-5,   5e-324, 1e300, -1e-300,   123.4568,
                                1e15, 2.5e-7, 0.001,  1e100, 3.14159,   4503599627370497.0};
  values.push_back(std::numeric_limits<double>::max());
  values.push_back(std::numeric_limits<double>::min());
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    // Random bits reach every range of exponents, which random numbers from an interval would not.
    // Patterns that stand for an infinity or a NaN are left out, as they have no JSON number.
    const double v = std::bit_cast<double>(random());
    if (std::isfinite(v)) values.push_back(v);
  }
  for (const double v : values) {
    const std::string out = ToJson(Object{"", ValueTypeFloat, v, nullptr});
    // Without a point or an exponent, a reader would take the number for an integer.
    EXPECT_NE(out.find_first_of(".e"), std::string::npos) << out;
    const json j = parsed(out);
    ASSERT_TRUE(j.is_number_float()) << out;
    // Bits are compared because `==` treats -0.0 and 0.0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(j.get<double>()), std::bit_cast<std::uint64_t>(v))
        << out;
  }
  EXPECT_EQ(ToJson(Object{"", ValueTypeFloat, -0.0, nullptr}), "-0.0");
  EXPECT_EQ(ToJson(Object{"", ValueTypeFloat, 1e6, nullptr}), "1e+06");
  // JSON has no way to write NaN or an infinity, so both become null.
  EXPECT_EQ(ToJson(Object{"", ValueTypeFloat, std::nan(""), nullptr}), "null");
  EXPECT_EQ(ToJson(Object{"", ValueTypeFloat, -HUGE_VAL, nullptr}), "null");
}

TEST(Json, ExamplesAreValidJsonWithTheirValues) {
  const std::filesystem::path examples = std::filesystem::path(TUK_SOURCE_DIR) / "examples";
  const ParseResult service = ParseFile(examples / "service.tuk");
  ASSERT_FALSE(service.err) << service.err->message;
  const json s = parsed(ToJson(*service.root));
  EXPECT_EQ(s["service"]["checkout"]["port"], 8443);
  // The repeated `allow` sections form an array in the order of the text, each element an object
  // with the section's label as its key; index 1 is the second of them.
  EXPECT_EQ(s["service"]["checkout"]["allow"][1]["inventory"]["rate"], -1);
  EXPECT_EQ(s["service"]["checkout"]["database"]["retry"], json::parse("[1,2,4,8]"));
  EXPECT_EQ(s["banner"], "Welcome to checkout.\nVersion ${version}\n");

  const ParseResult pipeline = ParseFile(examples / "pipeline.tuk");
  ASSERT_FALSE(pipeline.err) << pipeline.err->message;
  const json p = parsed(ToJson(*pipeline.root));
  EXPECT_EQ(p["pipeline"]["release"]["stage"].size(), 3U);
  EXPECT_EQ(p["pipeline"]["release"]["stage"][2]["publish"]["script"].get<std::string>().back(),
            '\n');
}

TEST(Json, AMillionLongChainAndAMillionDeepNesting) {
  constexpr std::size_t kCount = 1'000'000;
  std::vector<Object> chain(kCount, Object{"k", ValueTypeInt, std::int64_t{7}, nullptr});
  for (std::size_t i = 0; i + 1 < kCount; ++i)
    chain[i].Next = &chain[i + 1];
  Object root{"", ValueTypeObject, ObjectList{&chain[0]}, nullptr};
  const std::string flat = ToJson(root);
  // The result is `{"k":[7,7,...]}`: six characters before the numbers, two after, and kCount
  // digits with kCount - 1 commas between them, which makes 2 * kCount + 7.
  EXPECT_EQ(flat.size(), 2 * kCount + 7);
  EXPECT_EQ(parsed(flat)["k"].size(), kCount);

  std::vector<Object> nest(kCount, Object{"k", ValueTypeObject, {}, nullptr});
  for (std::size_t i = 0; i + 1 < kCount; ++i)
    nest[i].Value = ObjectList{&nest[i + 1]};
  const std::string deep = ToJson(nest[0]);
  // Every level but the innermost adds `{"k":` in front and `}` behind, six characters, and the
  // innermost is `{}`. The key of the outermost node does not show. Five characters per level come
  // before the `{}`.
  EXPECT_EQ(deep.size(), (kCount - 1) * 6 + 2);
  EXPECT_EQ(deep.substr(0, 12), R"({"k":{"k":{")");
  EXPECT_EQ(deep.find("{}"), (kCount - 1) * 5);
}

}  // namespace
}  // namespace tuk
