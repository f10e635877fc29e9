#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "small_stack.hpp"
#include "test_texts.hpp"
#include "tuk/json.hpp"
#include "tuk/parse.hpp"
#include "tuk/print.hpp"

// Texts a million levels deep or a million entries wide parse, render and free without
// recursion; every check below walks with loops.
namespace tuk {
namespace {

using test::repeat;

constexpr int kMillion = 1'000'000;

constexpr std::string_view kRootOpen = "*tuk.Object{Key:\"\", Type:0x7, Value:[]*tuk.Object{";
constexpr std::string_view kClose = "}, Next:<nil>}";

std::string parsedGoString(const std::string& text) {
  const ParseResult r = Parse(text);
  if (r.err) return r.err->message;
  return r.root->GoString();
}

TEST(ParseLimits, AMillionLevelsDeep) {
  // Each way of nesting gives the same tree: a chain of objects keyed a, the last one empty.
  const std::string want =
      std::string(kRootOpen) +
      repeat("*tuk.Object{Key:\"a\", Type:0x7, Value:[]*tuk.Object{", kMillion - 1) +
      "*tuk.Object{Key:\"a\", Type:0x7, Value:interface {}(nil), Next:<nil>}" +
      repeat(kClose, kMillion - 1) + std::string(kClose);
  const std::vector<std::pair<const char*, std::string>> texts = {
      {"bodies", repeat("a { ", kMillion) + repeat("} ", kMillion)},
      {"assigned bodies", repeat("a = { ", kMillion) + repeat("} ", kMillion)},
      {"one section header", repeat("a ", kMillion) + "{ }"},
  };
  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(parsedGoString(text) == want);  // not EXPECT_EQ: a failure would print 100 MB
  }
}

TEST(ParseLimits, AMillionEntriesOfOneKey) {
  const ParseResult r = Parse(repeat("a = 1\n", kMillion));
  ASSERT_FALSE(r.err);
  const auto& entries = std::get<ObjectList>(r.root->Value);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->Len(), kMillion);
  const std::string want = std::string(kRootOpen) +
                           repeat("*tuk.Object{Key:\"a\", Type:0x2, Value:1, Next:", kMillion) +
                           "<nil>" + repeat("}", kMillion) + std::string(kClose);
  EXPECT_TRUE(r.root->GoString() == want);
}

TEST(ParseLimits, AListOfAMillionElements) {
  const ParseResult r = Parse("a = [" + repeat("1, ", kMillion) + "]");
  ASSERT_FALSE(r.err);
  const Object* a = std::get<ObjectList>(r.root->Value)[0];
  const auto& items = std::get<ObjectList>(a->Value);
  ASSERT_EQ(items.size(), std::size_t(kMillion));
  for (const Object* item : items) {
    ASSERT_EQ(item->Type, ValueTypeInt);
    ASSERT_EQ(std::get<std::int64_t>(item->Value), 1);
  }
}

TEST(ParseLimits, DeepShapesNeedNoDeepStack) {
  constexpr int kDepth = 50'000;
  const std::vector<std::pair<const char*, std::string>> texts = {
      {"bodies", repeat("a{", kDepth) + repeat("}", kDepth)},
      {"assigned bodies", repeat("a = {", kDepth) + repeat("}", kDepth)},
      {"one section header", repeat("a ", kDepth) + "{}"},
      {"minus signs", "a = " + repeat("-", kDepth) + "1"},
      {"minus signs and an exponent", "a = " + repeat("-", kDepth + 1) + "1.5e2"},
  };
  for (const auto& shape : texts) {
    SCOPED_TRACE(shape.first);
    const std::string& text = shape.second;
    std::size_t printed = 0;
    bool parsed = false;
    onASmallStack([&] {
      ParseResult r = Parse(text);
      parsed = !r.err;
      if (!parsed) return;
      printed = r.root->GoString().size() + ToJson(*r.root).size() + Print(*r.root).size();
      // Parsing what Print wrote goes as deep again, and the tree is freed on this stack too.
      parsed = !Parse(Print(*r.root)).err;
    });
    EXPECT_TRUE(parsed);
    EXPECT_GT(printed, 0u);
  }
}

}  // namespace
}  // namespace tuk
