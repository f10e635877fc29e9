#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "small_stack.hpp"
#include "tuk/schema.hpp"
#include "tuk/schema_json_schema.hpp"

namespace tuk {
namespace {

std::size_t occurrences(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    ++n;
  return n;
}

// Types written in place inside each other, deeper than a call stack could follow: the JSON
// Schema nests as deep, in a size linear in the depth, written on a small stack.
TEST(ToJsonSchema, WritesDeepTypesWithoutDeepCalls) {
  constexpr std::size_t kDepth = 20000;
  std::string text;
  for (std::size_t i = 0; i < kDepth; ++i)
    text += "field \"a\" { type = \"block\"\n";
  text.append(kDepth, '}');
  const SchemaLoad load = Schema::Load(text);
  ASSERT_TRUE(load.schema);
  ASSERT_TRUE(load.problems.empty()) << load.problems.front().text();
  std::string json;
  onASmallStack([&] { json = ToJsonSchema(*load.schema); });
  EXPECT_EQ(occurrences(json, "\"properties\":{\"a\":"), kDepth);
  EXPECT_LT(json.size(), 100 * kDepth);
  EXPECT_EQ(json.back(), '}');
}

}  // namespace
}  // namespace tuk
