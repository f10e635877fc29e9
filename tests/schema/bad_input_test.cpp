#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "schema_texts.hpp"

namespace tuk::bad_input_test {

using schema_texts::LoadOrFail;
using schema_texts::LoadProblems;
using schema_texts::ProblemsOf;

std::string repeat(std::string_view s, int n) {
  std::string out;
  out.reserve(s.size() * std::size_t(n));
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// A document far deeper than any call stack would follow, by a type that holds itself.
TEST(SchemaBadInput, DocumentDeeperThanAnyStack) {
  const auto schema = LoadOrFail(
      "field \"a\" { type = \"Node\" }\n"
      "type \"Node\" {\n  type = \"block\"\n  field \"a\" { type = \"Node\" }\n}\n");
  ASSERT_TRUE(schema);
  constexpr int kDepth = 100'000;
  const std::string doc = repeat("a {", kDepth) + "b = 1" + repeat("}", kDepth);
  const ParseResult parsed = Parse(doc);
  ASSERT_FALSE(parsed.err);
  const std::vector<SchemaProblem> problems = schema->Validate(*parsed.root);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].message, "unknown key \"b\"");
  EXPECT_EQ(problems[0].help, "did you mean \"a\"?");
  EXPECT_EQ(problems[0].path, repeat("a.", kDepth) + "b");
  EXPECT_EQ(problems[0].pos, (Position{1, 3 * kDepth + 1}));
}

// A schema nested far deeper than any call stack would follow loads, and checks documents as
// deep; broken at its bottom, it says so.
TEST(SchemaBadInput, SchemaDeeperThanAnyStack) {
  constexpr int kDepth = 10'000;
  const auto nested = [&](std::string_view bottom) {
    return repeat("field \"a\" {\n  type = \"block\"\n", kDepth) + "field \"a\" { type = \"" +
           std::string(bottom) + "\" }\n" + repeat("}\n", kDepth);
  };
  const auto schema = LoadOrFail(nested("integer"));
  ASSERT_TRUE(schema);
  const std::string doc = repeat("a {", kDepth) + "a = \"x\"" + repeat("}", kDepth);
  const ParseResult parsed = Parse(doc);
  ASSERT_FALSE(parsed.err);
  const std::vector<SchemaProblem> problems = schema->Validate(*parsed.root);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].message, "expected an integer; found a string \"x\"");
  const std::string problemsText = LoadProblems(nested("intger"));
  EXPECT_EQ(problemsText.substr(0, 15), "line 20001, col") << problemsText.substr(0, 200);
  EXPECT_TRUE(problemsText.ends_with("unknown type \"intger\"; did you mean \"integer\"?"))
      << problemsText.substr(problemsText.size() - 100);
}

// An enumeration of ten thousand values: each value of a long list is looked up, not searched
// for, and a wrong one lists the first ten.
TEST(SchemaBadInput, LargeEnumeration) {
  constexpr int kValues = 10'000;
  std::string schemaText =
      "field \"codes\" {\n  type = \"list\"\n  items { type = \"Code\" }\n}\n"
      "type \"Code\" {\n  type = \"string\"\n";
  std::string values;  // every value once, each followed by ", "
  for (int i = 0; i < kValues; ++i) {
    schemaText += "  enum \"c" + std::to_string(i) + "\" { }\n";
    values += "\"c" + std::to_string(i) + "\", ";
  }
  schemaText += "}\n";
  const auto schema = LoadOrFail(schemaText);
  ASSERT_TRUE(schema);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ProblemsOf(*schema, "codes = [" + repeat(values, 20) + "]"), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(ProblemsOf(*schema, "codes = [" + values + "\"c99999\"]"),
            "line 1, column 88900: codes[10000]: must be one of \"c0\", \"c1\", \"c2\", \"c3\", "
            "\"c4\", \"c5\", \"c6\", \"c7\", \"c8\", \"c9\", ... (9990 more); found \"c99999\"; "
            "did you mean \"c9999\"?");
}

// Patterns RE2 refuses: one that does not read, and one too large for the memory a pattern may
// take. Each is a problem of the schema, not a crash or a log line.
TEST(SchemaBadInput, PatternsRefused) {
  EXPECT_EQ(LoadProblems("field \"a\" { type = \"string\"  pattern = \"a**\" }"),
            "line 1, column 30: field.a.pattern: the pattern is not valid: bad repetition "
            "operator: **");
  const std::string huge = LoadProblems(
      "field \"a\" { type = \"string\"  pattern = \"((((a{100}){100}){100}){100})\" }");
  EXPECT_TRUE(huge.starts_with("line 1, column 30: field.a.pattern: the pattern is not valid: "))
      << huge;
}

}  // namespace tuk::bad_input_test
