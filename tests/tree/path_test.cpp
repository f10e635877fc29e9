#include <gtest/gtest.h>

#include <string_view>
#include <vector>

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

}  // namespace
}  // namespace tuk
