#include "tuk/parse.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "gostring_text.hpp"
#include "parse/slot.hpp"
#include "tuk/format.hpp"
#include "tuk/json.hpp"
#include "tuk/print.hpp"

namespace tuk {
namespace {

struct ErrorCase {
  std::string text;
  std::string message;
  std::int64_t line;
  std::int64_t column;
};

void expectErrors(const std::vector<ErrorCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ParseResult r = Parse(c.text);
    EXPECT_FALSE(r.root);
    ASSERT_TRUE(r.err);
    EXPECT_EQ(r.err->message, c.message);
    EXPECT_EQ(r.err->line, c.line);
    EXPECT_EQ(r.err->column, c.column);
  }
}

TEST(Parse, ReportsTheRecordedError) {
  expectErrors({
      {"}", "Line 1, column 1: syntax error", 1, 1},
      {"\n}", "Line 2, column 1: syntax error", 2, 1},
      {"1 = 2", "Line 1, column 1: syntax error", 1, 1},
      {"a", "Line 1, column 1: syntax error", 1, 1},
      {"a = 1 b", "Line 1, column 7: syntax error", 1, 7},
      {"a = 1 = 2", "Line 1, column 7: syntax error", 1, 7},
      {"a { x = 1", "Line 1, column 9: syntax error", 1, 9},
      // The whole text is already reduced to a root when the comma turns up.
      {"a = 1,", "Line 1, column 6: syntax error", 1, 6},
      {"a = [,]", "Line 1, column 6: syntax error", 1, 6},
      {"a = [1 2]", "Line 1, column 8: syntax error", 1, 8},
      {"a = [[1]]", "Line 1, column 6: syntax error", 1, 6},
      {"a = [{}]", "Line 1, column 6: syntax error", 1, 6},
      {"a = -b", "Line 1, column 6: syntax error", 1, 6},
      {"a = .5", "Line 1, column 5: syntax error", 1, 5},
      // The lexer's own error survives where what came before is a complete text...
      {"/x", "Line 1, column 1: comment expected, got 'x'", 1, 1},
      {"!", "Line 1, column 0: Invalid identifier", 1, 0},
      {"a = 1 /x", "Line 1, column 7: comment expected, got 'x'", 1, 7},
      // ...and is replaced by the syntax error at the cut-off end otherwise.
      {"a = 99999999999999999999", "Line 1, column 24: syntax error", 1, 24},
      {"a = \"x\n\"", "Line 2, column 0: syntax error", 2, 0},
  });
}

TEST(Parse, ExponentBeyondTheDoubleRangeFails) {
  // Reported where the lexer stands when the number is complete, and kept however the text goes
  // on, unless a later error replaces it.
  expectErrors({
      {"a = 1e400", "Line 1, column 9: Expected float: \"1e400\" is out of range", 1, 9},
      {"a = 1e400 b = 2", "Line 1, column 9: Expected float: \"1e400\" is out of range", 1, 9},
      {"a = -1.5e400\n", "Line 1, column 12: Expected float: \"-1.500000e400\" is out of range", 1,
       12},
      {"a = [1, 1e999]", "Line 1, column 13: Expected float: \"1e999\" is out of range", 1, 13},
      {"a = 1e400 ,", "Line 1, column 11: syntax error", 1, 11},
      // Exponents at the top of the 64-bit range, with every kind of mantissa.
      {"a = 1e9223372036854775807",
       "Line 1, column 25: Expected float: \"1e9223372036854775807\" is out of range", 1, 25},
      {"a = 1e9223372036854775806",
       "Line 1, column 25: Expected float: \"1e9223372036854775806\" is out of range", 1, 25},
      {"a = -3e9223372036854775807",
       "Line 1, column 26: Expected float: \"-3e9223372036854775807\" is out of range", 1, 26},
      {"a = 7E+9223372036854775807",
       "Line 1, column 26: Expected float: \"7e9223372036854775807\" is out of range", 1, 26},
      {"a = 1.5e9223372036854775807",
       "Line 1, column 27: Expected float: \"1.500000e9223372036854775807\" is out of range", 1,
       27},
      {"a = 1e9223372036854775808", "Line 1, column 25: syntax error", 1, 25},
      // A long mantissa is quoted by its ends.
      {"a = 1" + std::string(100, '0') + ".0e300",
       "Line 1, column 111: Expected float: "
       "\"100000000000000001590289...9985856815104.000000e300\" "
       "(112 bytes) is out of range",
       1, 111},
  });
}

TEST(Parse, AMovedFromRootIsEmpty) {
  ParseResult r = Parse("a = 1");
  Root taken = std::move(r.root);
  EXPECT_FALSE(r.root);
  EXPECT_EQ(r.root.get(), nullptr);
  ASSERT_TRUE(taken);
  EXPECT_TRUE(taken->Get("a"));

  // Assignment frees the tree it replaces and empties its source.
  Root other = Parse("b = 2").root;
  other = std::move(taken);
  EXPECT_FALSE(taken);
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->Get("a"));

  Root& same = other;
  other = std::move(same);
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->Get("a"));
}

TEST(Parse, AFailedParseLeavesNothingBehind) {
  const ParseResult bad = Parse("a = 1 }");
  ASSERT_TRUE(bad.err);
  EXPECT_FALSE(bad.root);

  // The lock is free again and the slot starts cleared.
  ASSERT_TRUE(tukLock.try_lock());
  tukLock.unlock();
  const ParseResult empty = Parse("");
  ASSERT_FALSE(empty.err);
  ASSERT_TRUE(empty.root);
  EXPECT_EQ(empty.root->GoString(),
            "*tuk.Object{Key:\"\", Type:0x7, Value:interface {}(nil), Next:<nil>}");
  EXPECT_EQ(tukResult, empty.root.get());
}

TEST(Parse, TreesOutliveLaterParses) {
  const ParseResult first = Parse("a = \"one\"");
  const ParseResult second = Parse("b = \"two\"");
  ASSERT_TRUE(first.root && second.root);
  EXPECT_EQ(first.root->GoString(), test::root({test::node("a", 3, "\"one\"")}));
  EXPECT_EQ(second.root->GoString(), test::root({test::node("b", 3, "\"two\"")}));
}

TEST(ParseThreads, EachCallerGetsItsOwnResult) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 40;
  std::vector<std::string> texts(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    std::string& s = texts[t];
    for (int i = 0; i < 200; ++i) {
      s += 'k';
      s += std::to_string(i % 7);
      s += " { v = ";
      s += std::to_string(t * 1000 + i);
      s += " }\n";
    }
    if (t % 3 == 2) s += "broken = [\n";  // every third thread expects an error
  }

  // What each text gives when parsed alone.
  std::vector<std::string> expected(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    const ParseResult r = Parse(texts[t]);
    expected[t] = r.err ? r.err->message : r.root->GoString();
  }

  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        const ParseResult r = Parse(texts[t]);
        const bool exactlyOne = bool(r.root) != bool(r.err);
        const std::string got = r.err ? r.err->message : r.root->GoString();
        if (!exactlyOne || got != expected[t]) ++mismatches[t];
      }
    });
  }
  for (auto& th : threads)
    th.join();
  EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

// Everything a reader can ask of a tree, as one text: every query on every node, failures
// included, then the nodes of shared, read through a copy of it that shares its block with the
// copies of every other reader.
std::string readAll(const Object& root, const ObjectList& shared) {
  std::string out = root.GoString() + ToJson(root) + Print(root);
  std::vector<const Object*> pending{&root};
  while (!pending.empty()) {
    const Object* o = pending.back();
    pending.pop_back();
    out += std::to_string(o->Len()) + std::to_string(Len(o->Next));
    out += o->AsInt() ? std::to_string(*o->AsInt()) : o->AsInt().error();
    out += o->AsFloat() ? FormatFloat(*o->AsFloat()) : o->AsFloat().error();
    out += o->AsString().value_or("-");
    out += o->AsBool().value_or(false) ? "T" : "F";
    out += std::to_string(o->AsList().value_or({}).size());
    for (const Object* copy : o->Elem(false))
      out += copy->GoString();
    for (const Object* e : o->Elem(true)) {
      if (e == o) continue;  // a scalar is its own element
      pending.push_back(e);
      for (const bool insensitive : {false, true}) {
        const Object* found = o->Get(e->Key, insensitive);
        out += found ? found->GoString() : "<none>";
      }
    }
  }
  if (const Object* apples = root.Get("ÄPFEL", true)) out += ToJson(*apples);
  const ObjectList copy = shared;
  for (const Object* node : copy)
    out += node->GoString();
  return out;
}

TEST(ParseThreads, OneTreeReadFromManyThreads) {
  std::string text =
      "service web { port = 8080\n ratio = 0.25\n name = \"caf\u00e9 \\\"x\\\"\" }\n"
      "service db { port = 5432\n tags = [\"a\", 1, 2.5e-9, null, false] }\n"
      "äpfel = 3\nlimit = 1e300\ndebug = true\nnothing = null\nempty {}\n";
  for (int i = 0; i < 40; ++i)
    text += "item { n = " + std::to_string(i) + "\n label = \"#" + std::to_string(i) + "\" }\n";
  const ParseResult parsed = Parse(text);
  ASSERT_FALSE(parsed.err) << parsed.err->message;
  const Object& root = *parsed.root;
  // Lists in blocks of their own, which every reader's copies share: node copies of the item
  // chain, and the bodies gathered along the service chain (web, db).
  const ObjectList items = root.Get("item")->Elem(false);
  const ObjectList bodies = root.Get("service")->Elem(true);
  ASSERT_EQ(items.size(), 40u);
  ASSERT_EQ(bodies.size(), 2u);
  const std::string expected = readAll(root, items) + readAll(*bodies[1], bodies);

  constexpr int kThreads = 8;
  constexpr int kRounds = 20;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        if (readAll(root, items) + readAll(*bodies[1], bodies) != expected) ++mismatches[t];
      }
    });
  }
  for (auto& th : threads)
    th.join();
  EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

}  // namespace
}  // namespace tuk
