#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tuk/object.hpp"
#include "tuk/parse.hpp"

namespace tuk {
namespace {

// Every node of a parsed tree, in document order, with where it starts, as "key@line:column"
// ("@line:column" for a node without a key).
std::vector<std::string> positions(std::string_view text) {
  const ParseResult parsed = Parse(text);
  EXPECT_FALSE(parsed.err) << text;
  std::vector<std::string> out;
  if (parsed.err) return out;
  std::vector<const Object*> todo{parsed.root.get()};
  while (!todo.empty()) {
    const Object* o = todo.back();
    todo.pop_back();
    out.push_back(std::string(o->Key) + "@" + std::to_string(o->Line) + ":" +
                  std::to_string(o->Column));
    std::vector<const Object*> inner;
    if (const auto* items = std::get_if<ObjectList>(&o->Value)) {
      for (const Object* e : *items) {
        for (const Object* c = e; c; c = c->Next)
          inner.push_back(c);
      }
    }
    todo.insert(todo.end(), inner.rbegin(), inner.rend());
  }
  return out;
}

using Names = std::vector<std::string>;

TEST(Positions, EveryNodeKnowsWhereItStarts) {
  const struct {
    std::string_view text;
    Names nodes;  // the root first, then depth first in document order
  } cases[] = {
      {"", {"@1:1"}},
      {"a = 1", {"@1:1", "a@1:1"}},
      {"\n\n  port = -8443", {"@1:1", "port@3:3"}},
      {"\"quoted key\" = true\nb=null", {"@1:1", "quoted key@1:1", "b@2:1"}},
      // Multi-byte code points before a node count one column each.
      {"é = \"ü\" k = 1", {"@1:1", "é@1:1", "k@1:9"}},
      {"\t\"日本\" = 1.5e3", {"@1:1", "日本@1:2"}},
      // A section header: each of its keys is a node of its own.
      {"a \"b\" c {\n  d = 1\n}", {"@1:1", "a@1:1", "b@1:3", "c@1:7", "d@2:3"}},
      {"x = {}\ny = { z = 2 }", {"@1:1", "x@1:1", "y@2:1", "z@2:7"}},
      // List elements start where their value does, a signed number at its sign.
      {"l = [1,\n  -2.5, \"s\", true, null]",
       {"@1:1", "l@1:1", "@1:6", "@2:3", "@2:9", "@2:14", "@2:20"}},
      // A chain: each node where its own entry starts.
      {"k = 1\nk = 2\nk { m = 3 }", {"@1:1", "k@1:1", "k@2:1", "k@3:1", "m@3:5"}},
      {"h = <<EOT\nline\nEOT\nafter = 1", {"@1:1", "h@1:1", "after@4:1"}},
      {"/* c\n */ # d\nw = 1", {"@1:1", "w@3:1"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(positions(c.text), c.nodes) << c.text;
}

TEST(Positions, HandBuiltNodesHaveNone) {
  const Object node{"a", ValueTypeInt, std::int64_t{1}, nullptr};
  EXPECT_FALSE(node.Pos().known());
  EXPECT_EQ(node.Pos(), (Position{0, 0}));
}

TEST(Positions, AColumnFarAlongALongLine) {
  const std::string text = std::string(100000, ' ') + "far = 1";
  EXPECT_EQ(positions(text), (Names{"@1:1", "far@1:100001"}));
}

}  // namespace
}  // namespace tuk
