// JSON shaped by a schema: ToJson's shape for each kind of field, the way back through
// FromJson, and what happens to a document that breaks its schema.
#include "tuk/schema_shape.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "small_stack.hpp"
#include "test_texts.hpp"
#include "tuk/parse.hpp"
#include "tuk/schema.hpp"

namespace tuk {
namespace {

using test::repeat;

// Fields of every shape: once, repeated, labelled, lists, a map, a tree of blocks.
constexpr std::string_view kServer = R"(
field "name" { type = "string" }
field "port" {
  type = "integer"
  repeat { }
}
field "tls" {
  type = "block"
  field "cert" { type = "string" }
}
field "route" {
  type = "Route"
  repeat { }
}
field "service" {
  type = "Service"
  label { }
}
field "hosts" {
  type = "list"
  items { type = "string" }
}
field "tags" {
  type = "list"
  items { type = "string" }
  repeat { }
}
field "env" {
  type = "block"
  other { type = "string" }
}
field "extra" { type = "any" }
type "Route" {
  type = "block"
  field "path" { type = "string" }
  field "to" {
    type = "Route"
    repeat { }
  }
}
type "Service" {
  type = "block"
  field "port" { type = "integer" }
  field "upstream" {
    type = "Service"
    label { }
  }
}
)";

// Fields with defaults, at the top level and in labelled blocks.
constexpr std::string_view kDefaults = R"(
field "level" {
  type = "string"
  default = "info"
}
field "port" {
  type = "integer"
  repeat { }
  default = 8080
}
field "service" {
  type = "Service"
  label { }
}
type "Service" {
  type = "block"
  field "mode" {
    type = "string"
    default = "dev"
  }
  field "limits" {
    type = "block"
    field "cpu" {
      type = "integer"
      default = 1
    }
  }
  field "replicas" {
    type = "integer"
    default = 2
  }
}
)";

Schema load(std::string_view text) {
  SchemaLoad loaded = Schema::Load(text);
  if (loaded.err) ADD_FAILURE() << loaded.err->message;
  for (const SchemaProblem& p : loaded.problems)
    ADD_FAILURE() << p.text();
  if (!loaded.schema) throw std::runtime_error("the test's schema does not load");
  return std::move(*loaded.schema);
}

const Schema& server() {
  static const Schema schema = load(kServer);
  return schema;
}

// The shaped JSON of a tuk text, or "" (a failure) for one that does not parse.
std::string shaped(const Schema& schema, std::string_view text, ShapeOptions options = {}) {
  const ParseResult parsed = Parse(text);
  EXPECT_FALSE(parsed.err) << parsed.err->message << "\n" << text;
  return parsed.err ? std::string() : ToJson(schema, *parsed.root, options);
}

// Fails for each problem that the schema finds in a parsed text that a test means to be valid.
void expectValid(const Schema& schema, const Object& root) {
  for (const SchemaProblem& p : schema.Validate(root))
    ADD_FAILURE() << "the test's document is not valid: " << p.text();
}

// The shaped JSON of the tuk text that FromJson gives for json.
std::string roundTrip(const Schema& schema, std::string_view json) {
  const FromJsonResult back = FromJson(schema, json);
  EXPECT_FALSE(back.err) << back.err->message;
  return back.err ? std::string() : shaped(schema, back.text);
}

struct ShapeCase {
  std::string_view name;
  std::string_view text;
  std::string_view json;
};

// Documents valid by kServer: their shaped JSON, which FromJson takes back to the same.
TEST(Shape, ValidDocumentsKeepTheirShapeAndComeBack) {
  const ShapeCase cases[] = {
      {"empty", "", "{}"},
      {"once", "name = \"a\"", R"({"name":"a"})"},
      {"repeated once", "port = 1", R"({"port":[1]})"},
      {"repeated twice", "port = 1\nport = 2", R"({"port":[1,2]})"},
      {"repeated block once", "route { path = \"/\" }", R"({"route":[{"path":"/"}]})"},
      {"repeated in a named type", "route { to { path = \"/a\" } }",
       R"({"route":[{"to":[{"path":"/a"}]}]})"},
      {"block once", "tls { cert = \"c\" }", R"({"tls":{"cert":"c"}})"},
      {"empty block", "tls {}", R"({"tls":{}})"},
      {"one label", "service \"web\" { port = 1 }", R"({"service":{"web":{"port":1}}})"},
      {"labels of several nodes", "service \"web\" {}\nservice \"db\" { port = 2 }",
       R"({"service":{"web":{},"db":{"port":2}}})"},
      {"labels of one node", "service { web {} db {} }", R"({"service":{"web":{},"db":{}}})"},
      {"labels within labels", "service \"web\" { upstream \"db\" {} }",
       R"({"service":{"web":{"upstream":{"db":{}}}}})"},
      {"quoted label", "service \"my web\" {}", R"({"service":{"my web":{}}})"},
      {"list", "hosts = [\"a\"]", R"({"hosts":["a"]})"},
      {"empty list", "hosts = []", R"({"hosts":[]})"},
      {"repeated list", "tags = [\"a\"]", R"({"tags":[["a"]]})"},
      {"repeated empty list", "tags = []\ntags = [\"b\"]", R"({"tags":[[],["b"]]})"},
      {"map", "env { B = \"2\"  A = \"1\" }", R"({"env":{"B":"2","A":"1"}})"},
      {"any", "extra { port = 1 }", R"({"extra":{"port":1}})"},
      {"order kept", "port = 1\nname = \"a\"\nport = 2", R"({"port":[1,2],"name":"a"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectValid(server(), *Parse(c.text).root);
    EXPECT_EQ(shaped(server(), c.text), c.json);
    EXPECT_EQ(roundTrip(server(), c.json), c.json);
  }
}

// Random texts valid by kServer: each field given or not, repeated ones up to three times,
// labelled ones with labels unique per key, blocks nested up to three deep, the entries of a
// block in random order (so that the nodes of one key are interleaved with others).
class TextMaker {
 public:
  explicit TextMaker(unsigned seed) : random_(seed) {}

  std::string document() {
    std::vector<std::string> entries;
    if (chance()) entries.push_back("name = " + text());
    for (int n = count(); n > 0; --n)
      entries.push_back("port = " + std::to_string(random_() % 100));
    if (chance()) entries.push_back(chance() ? "tls {}" : "tls { cert = " + text() + " }");
    for (int n = count(); n > 0; --n)
      entries.push_back("route {\n" + route(1) + "\n}");
    labelled(entries, "service", 1);
    if (chance()) entries.push_back("hosts = " + list());
    for (int n = count(); n > 0; --n)
      entries.push_back("tags = " + list());
    if (chance()) entries.push_back("env {\n  A = " + text() + "\n  B = " + text() + "\n}");
    if (chance()) entries.push_back(chance() ? "extra { port = 1 }" : "extra = " + list());
    return joined(entries);
  }

 private:
  bool chance() { return random_() % 2 == 0; }
  int count() { return int(random_() % 4); }

  std::string text() {
    static constexpr std::string_view kTexts[] = {"\"a\"", "\"\"", "\"a b\"", "\"é\"", "\"x\\ny\""};
    return std::string(kTexts[random_() % std::size(kTexts)]);
  }

  std::string list() {
    std::string out = "[";
    for (int n = count(); n > 0; --n)
      out += text() + (n > 1 ? ", " : "");
    return out + "]";
  }

  std::string joined(std::vector<std::string>& entries) {
    std::shuffle(entries.begin(), entries.end(), random_);
    std::string out;
    for (const std::string& entry : entries)
      out += entry + "\n";
    return out;
  }

  std::string route(int depth) {
    std::vector<std::string> entries;
    if (chance()) entries.push_back("path = " + text());
    for (int n = depth < 3 ? count() : 0; n > 0; --n)
      entries.push_back("to {\n" + route(depth + 1) + "\n}");
    return joined(entries);
  }

  std::string service(int depth) {
    std::vector<std::string> entries;
    if (chance()) entries.push_back("port = " + std::to_string(random_() % 100));
    if (depth < 3) labelled(entries, "upstream", depth + 1);
    return joined(entries);
  }

  // Nodes of a labelled key: one label written after the key, or one or two as the node's
  // blocks.
  void labelled(std::vector<std::string>& entries, std::string_view key, int depth) {
    for (int n = count(); n > 0; --n) {
      if (chance()) {
        entries.push_back(std::string(key) + " \"l " + std::to_string(++labels_) + "\" {\n" +
                          service(depth) + "}");
        continue;
      }
      std::string node = std::string(key) + " {\n";
      for (int m = count() % 2 + 1; m > 0; --m)
        node += "l" + std::to_string(++labels_) + " {\n" + service(depth) + "}\n";
      entries.push_back(node + "}");
    }
  }

  std::mt19937 random_;
  int labels_ = 0;
};

// Random valid documents: their shaped JSON comes back through FromJson.
TEST(Shape, RandomDocumentsComeBack) {
  TextMaker maker(20261218);
  for (int i = 0; i < 500; ++i) {
    const std::string text = maker.document();
    SCOPED_TRACE(text);
    const ParseResult parsed = Parse(text);
    ASSERT_FALSE(parsed.err) << parsed.err->message;
    expectValid(server(), *parsed.root);
    const std::string json = ToJson(server(), *parsed.root);
    ASSERT_EQ(roundTrip(server(), json), json);
  }
}

// The schema of schemas, a schema of labelled fields in named types, is a document of its own
// schema too.
TEST(Shape, SchemaOfSchemasComesBackThroughItsOwnShape) {
  const Schema& schemas = Schema::OfSchemas();
  const std::string json = ToJson(schemas, schemas.Tree());
  EXPECT_NE(json.find(R"("field":{"doc":{)"), std::string::npos) << json;
  EXPECT_EQ(roundTrip(schemas, json), json);
}

// Defaults fill the blocks given, in the schema's order after the keys given; a repeated field's
// default is an array; a block that is not given is not made up.
TEST(Shape, DefaultsFillTheBlocksGiven) {
  const Schema schema = load(kDefaults);
  const ShapeCase cases[] = {
      {"top level", "", R"({"level":"info","port":[8080]})"},
      {"given wins", "level = \"debug\"\nport = 1", R"({"level":"debug","port":[1]})"},
      {"in a label", "service \"web\" { replicas = 5 }",
       R"({"service":{"web":{"replicas":5,"mode":"dev"}},"level":"info","port":[8080]})"},
      {"in a block given", "service \"web\" { limits {} }",
       R"({"service":{"web":{"limits":{"cpu":1},"mode":"dev","replicas":2}},"level":"info","port":[8080]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shaped(schema, c.text, {.defaults = true}), c.json);
  }
  EXPECT_EQ(shaped(schema, "service \"web\" {}"), R"({"service":{"web":{}}})");
}

// A member that breaks its field's shape, or that the schema does not know, is written as the
// schema-less JSON writes it.
TEST(Shape, WhatBreaksTheSchemaIsWrittenAsItIs) {
  const ShapeCase cases[] = {
      {"unknown key", "zzz = 1", R"({"zzz":1})"},
      {"unknown key twice", "zzz {}\nzzz { port = 1 }", R"({"zzz":[{},{"port":1}]})"},
      {"once given twice", "name = \"a\"\nname = \"b\"", R"({"name":["a","b"]})"},
      {"block given twice", "tls {}\ntls { cert = \"c\" }", R"({"tls":[{},{"cert":"c"}]})"},
      {"label not a block", "service = 1", R"({"service":1})"},
      {"no labels", "service {}", R"({"service":{}})"},
      {"label given twice", "service \"web\" {}\nservice \"web\" { port = 1 }",
       R"({"service":[{"web":{}},{"web":{"port":1}}]})"},
      {"block of the wrong kind", "tls = 5", R"({"tls":5})"},
      {"scalar where a block is", "route = 1\nroute { path = \"/\" }",
       R"({"route":[1,{"path":"/"}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shaped(server(), c.text), c.json);
  }
}

struct TextCase {
  std::string_view name;
  std::string_view json;
  std::string_view text;
};

// The texts FromJson writes: repeated and labelled keys as the text would give them.
TEST(Shape, FromJsonWritesTheKeysTheSchemaShapes) {
  const TextCase cases[] = {
      {"scalars repeated", R"({"port":[1,2]})", "port = 1\nport = 2\n"},
      {"no nodes", R"({"port":[],"name":"a"})", "name = \"a\"\n"},
      {"nothing left", R"({"port":[]})", ""},
      {"one block", R"({"route":[{"path":"/"}]})", "route {\n  path = \"/\"\n}\n"},
      {"labels", R"({"service":{"web":{"port":1},"db":{}}})",
       "service {\n  web {\n    port = 1\n  }\n}\nservice {\n  db {}\n}\n"},
      {"no labels", R"({"service":{}})", "service {}\n"},
      {"a value of another shape", R"({"port":5})", "port = 5\n"},
      {"unknown keys as JSON maps them", R"({"zzz":[1,2]})", "zzz = [1, 2]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FromJsonResult r = FromJson(server(), c.json);
    ASSERT_FALSE(r.err) << r.err->message;
    EXPECT_EQ(r.text, c.text);
  }
}

// What tuk cannot hold stays an error with a schema, and the schema does not reach keys it
// does not know.
TEST(Shape, FromJsonKeepsItsErrors) {
  const TextCase cases[] = {
      {"label twice", R"({"service":{"web":{},"web":{}}})",
       "Line 1, column 22: $.service: key \"web\" given twice"},
      {"unknown array of one object", R"({"zzz":[{"a":1}]})",
       "Line 1, column 8: $.zzz: an array of one object would come back as the object alone"},
      {"object in a repeated list", R"({"tags":[[{"a":1}],["b"]]})",
       "Line 1, column 11: $.tags[0][0]: a list holds scalars, not objects"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FromJsonResult r = FromJson(server(), c.json);
    ASSERT_TRUE(r.err) << r.text;
    EXPECT_EQ(r.err->message, c.text);
  }
}

// Blocks nested far deeper than a recursion's stack would hold, both ways.
TEST(Shape, DeepTreesNeedNoRecursion) {
  constexpr std::size_t kDepth = 20000;
  const Schema& schema = server();
  onASmallStack([&] {
    const std::string text = "route " + repeat("{ to ", kDepth) + "{}" + repeat(" }", kDepth);
    const std::string json =
        R"({"route":)" + repeat(R"([{"to":)", kDepth) + "[{}]" + repeat("}]", kDepth) + "}";
    EXPECT_EQ(shaped(schema, text), json);
    EXPECT_EQ(roundTrip(schema, json), json);

    const std::string labels =
        "service " + repeat("\"a\" { upstream ", kDepth) + "\"z\" {}" + repeat(" }", kDepth);
    const std::string labelsJson = R"({"service":)" + repeat(R"({"a":{"upstream":)", kDepth) +
                                   R"({"z":{}})" + repeat("}}", kDepth) + "}";
    EXPECT_EQ(shaped(schema, labels), labelsJson);
    EXPECT_EQ(roundTrip(schema, labelsJson), labelsJson);
  });
}

}  // namespace
}  // namespace tuk
