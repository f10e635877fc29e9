#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "small_stack.hpp"
#include "tuk/object.hpp"
#include "tuk/parse.hpp"

namespace tuk {
namespace {

// A block given twice: the second holds what the first does not.
constexpr std::string_view kTwoBlocks = R"(service "web" {
  port = 80
}
service "web" {
  canary { port = 8081 }
}
service "db" { port = 5432 }
)";

TEST(ObjectPath, FollowsEveryBlockOfARepeatedKeyInTextOrder) {
  const ParseResult parsed = Parse(kTwoBlocks);
  ASSERT_FALSE(parsed.err);
  const Object& root = *parsed.root;
  const Object* canary = root.At({"service", "web", "canary", "port"});
  ASSERT_NE(canary, nullptr);
  EXPECT_EQ(*canary->AsInt(), 8081);
  EXPECT_EQ(*root.At({"service", "web", "port"})->AsInt(), 80);  // the first in the text
  EXPECT_EQ(*root.At({"service", "db", "port"})->AsInt(), 5432);
  EXPECT_EQ(root.At({"SERVICE", "Web", "canary", "port"}, true), canary);
  EXPECT_EQ(root.At({"SERVICE", "web"}), nullptr);
  EXPECT_EQ(root.At({"service", "web", "port", "x"}), nullptr);  // a scalar has no keys
  EXPECT_EQ(root.At({}), &root);
  const std::vector<std::string_view> path = {"service", "db"};
  EXPECT_EQ(root.At(path), root.Get("service")->Next->Next->Get("db"));
}

TEST(ObjectPath, RequireNamesTheFirstKeyNotFoundAndWhereItWasLookedFor) {
  const ParseResult parsed = Parse(kTwoBlocks);
  ASSERT_FALSE(parsed.err);
  const Object& root = *parsed.root;
  const struct {
    std::vector<std::string_view> path;
    std::string_view error;
  } cases[] = {
      {{"services"}, R"(line 1, column 1: the top level has no key "services")"},
      {{"service", "api", "port"}, R"(line 1, column 1: "service" has no key "api")"},
      {{"service", "web", "tls"}, R"(line 1, column 9: "service" > "web" has no key "tls")"},
      {{"service", "web", "port", "x"},
       R"(line 2, column 3: "service" > "web" > "port" is an integer, not an object with key "x")"},
  };
  for (const auto& c : cases) {
    const Checked<const Object*> found = root.Require(c.path);
    EXPECT_FALSE(found);
    EXPECT_EQ(found.error(), c.error);
  }
  const Checked<const Object*> port = root.Require({"service", "web", "canary", "port"});
  ASSERT_TRUE(port);
  EXPECT_EQ(*(*port)->AsInt(), 8081);
  // From a node with a key, the first key missing is named under it.
  const Object* db = root.At({"service", "db"});
  EXPECT_EQ(db->Require({"host"}).error(), R"(line 7, column 9: "db" has no key "host")");
}

TEST(ObjectPath, FindsAnEntryInTheLastOfManyBlocks) {
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += "a { b { c = 1 } }\n";
  text += "a { b { d = 2 } }\n";
  const ParseResult parsed = Parse(text);
  ASSERT_FALSE(parsed.err);
  const Object* d = parsed.root->At({"a", "b", "d"});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Pos(), (Position{20001, 9}));
}

// Lists to index into: a list alone, a key given twice whose nodes are lists of their own, a key
// whose nodes are a list and then an object, and an object with a key that reads as an index.
constexpr std::string_view kLists = R"(ports = [80, 443, 8080]
tag = [1]
tag = [2, 3]
name = "x"
mixed = [10]
mixed { "0" = 20 }
limits { "0" = 30 }
)";

TEST(ObjectPath, WalkTakesIndexesIntoListsAndTellsHowFarItGot) {
  const ParseResult parsed = Parse(kLists);
  ASSERT_FALSE(parsed.err);
  const Object& root = *parsed.root;
  constexpr std::int64_t kNotFound = -1;
  const struct {
    std::vector<std::string_view> path;
    std::int64_t value;  // the int found, or kNotFound
    std::size_t steps;
  } cases[] = {
      {{"ports", "0"}, 80, 2},
      {{"ports", "2"}, 8080, 2},
      {{"ports", "-1"}, 8080, 2},
      {{"ports", "-3"}, 80, 2},
      {{"ports", "3"}, kNotFound, 1},
      {{"ports", "-4"}, kNotFound, 1},
      {{"ports", "-0"}, kNotFound, 1},  // counts from the end: one past the last
      {{"ports", "99999999999999999999"}, kNotFound, 1},
      {{"ports", "+1"}, kNotFound, 1},
      {{"ports", " 1"}, kNotFound, 1},
      {{"ports", "1x"}, kNotFound, 1},
      {{"ports", ""}, kNotFound, 1},
      {{"ports", "-"}, kNotFound, 1},
      {{"ports", "0", "0"}, kNotFound, 2},  // an element is no list
      {{"tag", "0"}, 1, 2},                 // each list of the key on its own, first in the text
      {{"tag", "-1"}, 1, 2},
      {{"tag", "1"}, 3, 2},  // only the second list has an element 1
      {{"tag", "2"}, kNotFound, 1},
      {{"name", "0", "0"}, kNotFound, 1},  // a string is no list, nor a key given twice
      {{"mixed", "0"}, 10, 2},             // the list's element is first in the text
      {{"limits", "0"}, 30, 2},            // in an object "0" is a key
      {{"nope", "0"}, kNotFound, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path.front()) + " > " + std::string(c.path.back()));
    const PathEnd end = root.Walk(c.path);
    EXPECT_EQ(end.steps, c.steps);
    if (c.value == kNotFound) {
      EXPECT_EQ(end.node, nullptr);
      continue;
    }
    ASSERT_NE(end.node, nullptr);
    EXPECT_EQ(*end.node->AsInt(), c.value);
  }
  EXPECT_EQ(root.Walk({}).node, &root);
  // At takes keys alone: a list has none.
  EXPECT_EQ(root.At({"ports", "0"}), nullptr);
  EXPECT_EQ(root.At({"limits", "0"}), root.Walk({"limits", "0"}).node);
}

// Blocks and a key given twice, a block given once, blocks whose keys read as numbers, a key
// whose nodes are lists, and an empty list.
constexpr std::string_view kRepeated = R"(route { match = "/api" }
route { match = "/" to = "web" }
port = 80
limits { "1" = "one" }
limits { x = 2 }
tag = [1]
tag = [2, 3]
empty = []
)";

TEST(ObjectPath, ANumberAfterAKeyPicksOneOfItsNodes) {
  const ParseResult parsed = Parse(kRepeated);
  ASSERT_FALSE(parsed.err);
  const Object& root = *parsed.root;
  constexpr Position kNotFound{};
  const struct {
    std::vector<std::string_view> path;
    Position at;  // where the node found starts
    bool alone;
    std::size_t steps;
  } cases[] = {
      {{"route", "1", "match"}, {2, 9}, false, 3},
      {{"route", "0"}, {1, 1}, true, 2},
      {{"route", "-1"}, {2, 1}, true, 2},
      {{"route", "-2"}, {1, 1}, true, 2},
      {{"route"}, {1, 1}, false, 1},  // the whole chain
      {{"route", "2"}, kNotFound, false, 1},
      {{"route", "0", "to"}, kNotFound, false, 2},  // not in the blocks after the one picked
      {{"route", "1", "to"}, {2, 21}, false, 3},
      {{"port", "0"}, kNotFound, false, 1},  // a key given once has no nodes to pick from
      {{"route", "0", "0"}, kNotFound, false, 2},  // a picked node is no key's chain
      {{"limits", "1"}, {4, 10}, false, 2},       // a key wins over a pick
      {{"limits", "0"}, {4, 1}, true, 2},
      {{"tag", "1"}, {7, 11}, true, 2},     // an index into the lists, as ever
      {{"tag", "2"}, kNotFound, false, 1},  // never a pick where the nodes are lists
      {{"empty", "0"}, kNotFound, false, 1},
      {{"0"}, kNotFound, false, 0},  // no pick before a key
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string_view step : c.path)
      trace += std::string(step) + " ";
    SCOPED_TRACE(trace);
    const PathEnd end = root.Walk(c.path);
    EXPECT_EQ(end.steps, c.steps);
    if (c.at == kNotFound) {
      EXPECT_EQ(end.node, nullptr);
      continue;
    }
    ASSERT_NE(end.node, nullptr);
    EXPECT_EQ(end.node->Pos(), c.at);
    EXPECT_EQ(end.alone, c.alone);
  }
  // At takes keys alone: numbers pick nothing there.
  EXPECT_EQ(root.At({"route", "1"}), nullptr);
}

// Nested blocks given several times, lists given twice, and blocks that have keys a number
// would be.
constexpr std::string_view kNested = R"(a { r { x = 1 } r { x = 2 } }
a { r { x = 3 } }
tag = [1]
tag = [2]
b { "0" = 1 }
b { y = 2 }
)";

TEST(ObjectPath, WalkAllNamesEveryNodeAPathReaches) {
  const ParseResult parsed = Parse(kNested);
  ASSERT_FALSE(parsed.err);
  const Object& root = *parsed.root;
  const struct {
    const Object& from;
    std::vector<std::string_view> path;
    std::vector<std::string> names;  // each node's path with its picks, "?" where there is none
  } cases[] = {
      {root, {"a", "r", "x"}, {"a 0 r 0 x", "a 0 r 1 x", "a 1 r x"}},
      {root, {"a", "r"}, {"a 0 r 0", "a 0 r 1", "a 1 r"}},
      {root, {"a", "1", "r"}, {"a 1 r"}},
      {root, {"a", "0", "r"}, {"a 0 r 0", "a 0 r 1"}},
      {root, {"a"}, {"a 0", "a 1"}},
      {root, {"tag"}, {"?", "?"}},       // a number after tag is an index
      {root, {"tag", "0"}, {"?", "?"}},  // the first element of each list
      {root, {"b"}, {"?", "b 1"}},       // b 0 is a key of the first block
      {root, {"nope"}, {}},
      {root, {}, {""}},
      // From a node that heads a chain, no number picks among the chain's nodes.
      {*root.Get("a"), {"r"}, {"?", "?", "?"}},
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const std::string_view step : c.path)
      trace += std::string(step) + " ";
    SCOPED_TRACE(trace);
    const std::vector<PathMatch> matches = c.from.WalkAll(c.path);
    std::vector<std::string> names;
    for (const PathMatch& m : matches) {
      if (!m.named) {
        names.emplace_back("?");
        continue;
      }
      // The name leads Walk to the node alone.
      std::vector<std::string> steps;
      for (std::size_t i = 0; i < c.path.size(); ++i) {
        steps.emplace_back(c.path[i]);
        if (m.picks[i]) steps.push_back(std::to_string(*m.picks[i]));
      }
      const std::vector<std::string_view> named(steps.begin(), steps.end());
      const PathEnd end = c.from.Walk(named);
      EXPECT_EQ(end.node, m.node);
      EXPECT_TRUE(end.alone || !m.node->Next || m.node == &c.from);
      EXPECT_EQ(c.from.WalkAll(named).size(), 1U);
      std::string name;
      for (const std::string& step : steps)
        name += (name.empty() ? "" : " ") + step;
      names.push_back(name);
    }
    EXPECT_EQ(names, c.names);
    if (!matches.empty()) {
      EXPECT_EQ(matches.front().node, c.from.Walk(c.path).node);
    }
  }
}

TEST(ObjectPath, WalkFollowsKeysAsAtDoes) {
  const ParseResult parsed = Parse(kTwoBlocks);
  ASSERT_FALSE(parsed.err);
  const Object& root = *parsed.root;
  const PathEnd canary = root.Walk({"SERVICE", "Web", "canary", "port"}, true);
  EXPECT_EQ(canary.node, root.At({"service", "web", "canary", "port"}));
  EXPECT_EQ(canary.steps, 4U);
  const PathEnd tls = root.Walk({"service", "web", "tls", "cert"});
  EXPECT_EQ(tls.node, nullptr);
  EXPECT_EQ(tls.steps, 2U);
}

TEST(ObjectPath, WalkStopsOnceAtTheEndOfADeepPath) {
  constexpr std::size_t kDepth = 100000;
  std::string text;
  for (std::size_t i = 0; i < kDepth; ++i)
    text += "a {";
  text += "b = [7]";
  text.append(kDepth, '}');
  const ParseResult parsed = Parse(text);
  ASSERT_FALSE(parsed.err);
  std::vector<std::string_view> path(kDepth, "a");
  path.push_back("c");
  onASmallStack([&] {
    const PathEnd missing = parsed.root->Walk(path);
    EXPECT_EQ(missing.node, nullptr);
    EXPECT_EQ(missing.steps, kDepth);
    path.back() = "b";
    path.push_back("-1");
    const PathEnd found = parsed.root->Walk(path);
    ASSERT_NE(found.node, nullptr);
    EXPECT_EQ(*found.node->AsInt(), 7);
    EXPECT_EQ(found.steps, kDepth + 2);
  });
}

}  // namespace
}  // namespace tuk
