/*
 * Checks that a schema generated from C++ structs agrees with decoding into those same structs.
 * The structs and their field macros come first, then a helper turns a struct's generated text
 * into a loaded schema, and the tests run documents through that schema and through a strict
 * decode. Each verdict is compared with an expected one, so the two sides cannot pass by being
 * wrong together. The last test looks only at the names given to the generated types.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "service_config.hpp"
#include "tuk/decode.hpp"
#include "tuk/parse.hpp"
#include "tuk/schema.hpp"
#include "tuk/schema_of.hpp"

namespace tuk::schema_of_test {

// The third value is written "warn" in a document, so the cases below take level = "warn" and
// refuse "warning".
enum class Level { debug, info, warning };
TUK_ENUM(Level, debug, info, (warning, "warn"))

// A tree of blocks: a struct that holds itself.
struct Node {
  int size = 0;
  std::vector<Node> children;
};
// The vector is filled from repeated "child" blocks, not from a key "children". As size is
// required at every depth, an empty child { } makes the whole document invalid.
TUK_FIELDS(Node, (size, tuk::required), (children, "child"))

struct Every {
  bool flag = false;
  // The limits come from the C++ type alone: -128 is taken and 128 refused, with no range rule in
  // the field list.
  std::int8_t small = 0;
  std::uint64_t big = 0;
  int count = 1;
  double ratio = 0.5;
  double speed = 1;
  std::string name;
  Level level = Level::info;
  std::chrono::milliseconds timeout{1000};
  std::chrono::seconds skew{0};
  std::optional<int> maybe;
  std::vector<std::string> tags{"a"};
  std::vector<Node> nodes;
  std::map<std::string, int> env;
  std::map<std::string, Node> named;
  Node root;
};
// A bare member is read under its own name, and parentheses add a key or rules. Both ends of a
// range belong to it: count takes 9 and refuses 10, ratio takes 1 and refuses 1.5. The positive
// rule leaves out zero.
TUK_FIELDS(Every, flag, small, big, (count, tuk::range(1, 9)), (ratio, tuk::range(0.0, 1.0)),
           (speed, tuk::positive), (name, tuk::required, tuk::non_empty), level,
           (timeout, tuk::positive), (skew, tuk::negative_allowed), maybe, (tags, tuk::non_empty),
           nodes, env, named, root)

// Two structs that are first met under the same key, and one that names itself.
struct PrimaryServer {
  std::string host;
};
TUK_FIELDS(PrimaryServer, host)
struct BackupServer {
  int weight = 0;
};
TUK_FIELDS(BackupServer, weight)
struct Tls {
  std::string cert;
};
TUK_FIELDS(Tls, cert)
struct Servers {
  PrimaryServer server;
  // The key "Server" differs from "server" above, yet both lead to the type name Server, which
  // forces the second struct to become Server2.
  std::optional<std::map<std::string, BackupServer>> backup;
  Tls tls;
};
TUK_FIELDS(Servers, server, (backup, "Server"), tls)

}  // namespace tuk::schema_of_test

// A specialization has to be declared in a namespace that encloses the template, so the test
// namespace is closed here and reopened below. It must also come before the first use of SchemaOf
// with Servers.
template <>
struct tuk::SchemaName<tuk::schema_of_test::Tls> {
  static constexpr std::string_view value = "Certificate";
};

namespace tuk::schema_of_test {

// The schema SchemaOf writes for T, loaded; a failure names the problems and shows the text.
template <class T>
Schema loaded() {
  const std::string text = SchemaOf<T>();
  SchemaLoad load = Schema::Load(text);
  EXPECT_FALSE(load.err) << load.err->message << "\n" << text;
  for (const SchemaProblem& p : load.problems)
    ADD_FAILURE() << p.text() << "\n" << text;
  // ASSERT macros return without a value and cannot be used in a function that returns a Schema,
  // so a throw ends the test before the empty optional is read.
  if (!load.schema) throw std::runtime_error("the schema did not load");
  return *load.schema;
}

// Whether the schema finds no problem but warnings in the text.
bool schemaTakes(const Schema& schema, const Object& root) {
  for (const SchemaProblem& p : schema.Validate(root)) {
    if (!p.warning) return false;
  }
  return true;
}

// The schema takes what a strict Decode takes, and refuses what it refuses.
TEST(SchemaOf, AgreesWithDecodeOnEachRule) {
  const Schema schema = loaded<Every>();
  struct Case {
    std::string_view text;
    bool valid;
  };
  // After the cases about name itself, each text gives name = "x", because name is required. A
  // refusal then comes from the other field alone.
  const Case cases[] = {
      {R"(name = "x")", true},
      {"", false},
      {R"(name = "")", false},
      {R"(name = 5)", false},
      {R"(name = "x"  unknown = 1)", false},
      {R"(name = "x"  flag = true)", true},
      {R"(name = "x"  flag = 1)", false},
      {R"(name = "x"  small = -128)", true},
      {R"(name = "x"  small = 128)", false},
      {R"(name = "x"  big = 9223372036854775807)", true},
      {R"(name = "x"  big = -1)", false},
      {R"(name = "x"  count = 9)", true},
      {R"(name = "x"  count = 10)", false},
      {R"(name = "x"  count = 0)", false},
      {R"(name = "x"  count = 2.5)", false},
      {R"(name = "x"  ratio = 1)", true},
      {R"(name = "x"  ratio = 1.5)", false},
      {R"(name = "x"  speed = 0.001)", true},
      {R"(name = "x"  speed = 0)", false},
      {R"(name = "x"  speed = -1)", false},
      {R"(name = "x"  level = "warn")", true},
      {R"(name = "x"  level = "warning")", false},
      {R"(name = "x"  timeout = "1ms")", true},
      {R"(name = "x"  timeout = 2.5)", true},
      {R"(name = "x"  timeout = 0)", false},
      {R"(name = "x"  timeout = "-1s")", false},
      {R"(name = "x"  timeout = "soon")", false},
      {R"(name = "x"  skew = "-5s")", true},
      {R"(name = "x"  skew = -3)", true},
      {R"(name = "x"  maybe = null)", true},
      {R"(name = "x"  maybe = 3)", true},
      {R"(name = "x"  tags = ["a", "b"])", true},
      {R"(name = "x"  tags = [])", false},
      {R"(name = "x"  tags = [1])", false},
      {R"(name = "x"  nodes { size = 1 })", true},
      {R"(name = "x"  nodes { size = 1 }  nodes { size = 2  child { size = 3 } })", true},
      {R"(name = "x"  nodes { size = "big" })", false},
      {R"(name = "x"  nodes { child { size = 1 } })", false},
      {R"(name = "x"  env { a = 1  b = 2 })", true},
      {R"(name = "x"  env { a = "one" })", false},
      {R"(name = "x"  named "a" { size = 1 }  named "b" { size = 2 })", true},
      {R"(name = "x"  named "a" { })", false},
      {R"(name = "x"  root { size = 1  child { size = 2  child { size = 3 } } })", true},
      {R"(name = "x"  root { size = 1  child { size = 2  child { } } })", false},
      {R"(name = "x"  root = 1)", false},
  };
  for (const Case& c : cases) {
    ParseResult parsed = Parse(c.text);
    ASSERT_FALSE(parsed.err) << c.text;
    // Made anew for each case, so no value decoded from an earlier text is carried over.
    Every out;
    // Strict decoding is what refuses the unknown key in the fifth case, and an empty list of
    // problems means success.
    const bool decodes = Decode(*parsed.root, out, {.strict = true}).empty();
    EXPECT_EQ(decodes, c.valid) << "Decode: " << c.text;
    EXPECT_EQ(schemaTakes(schema, *parsed.root), c.valid) << "schema: " << c.text << "\n"
                                                          << SchemaOf<Every>();
  }
}

// The decoding example's structs: the bundled configuration is valid by their schema, its broken
// copy is not, as Decode finds them.
TEST(SchemaOf, ReadsTheExamplesAsDecodeDoes) {
  const Schema schema = loaded<test::Config>();
  // The first element spells out std::pair so that the list's type can be deduced; the second then
  // needs only braces.
  for (const auto& [file, valid] : {std::pair{"service.tuk", true}, {"decode.tuk", false}}) {
    std::ifstream in(std::string(TUK_SOURCE_DIR) + "/examples/" + file);
    std::stringstream text;
    text << in.rdbuf();
    ParseResult parsed = Parse(text.str());
    // Both files must parse, the broken one too: what is wrong with it shows only when it is
    // decoded or validated.
    ASSERT_FALSE(parsed.err) << file;
    test::Config config;
    EXPECT_EQ(Decode(*parsed.root, config, {.strict = true}).empty(), valid) << file;
    EXPECT_EQ(schemaTakes(schema, *parsed.root), valid) << file;
  }
}

// A struct's type is named by SchemaName, else after the first key that holds it, with a number
// where another struct has that name.
TEST(SchemaOf, NamesEachStructOnce) {
  const Schema schema = loaded<Servers>();
  // These stop the test on a missing type, before the pointers are followed below.
  ASSERT_TRUE(schema.Type("Server"));
  ASSERT_TRUE(schema.Type("Server2"));
  ASSERT_TRUE(schema.Type("Certificate"));
  // The fields tell which struct got which name: PrimaryServer, listed first, keeps the plain one.
  EXPECT_TRUE(schema.Type("Server")->Field("host"));
  EXPECT_TRUE(schema.Type("Server2")->Field("weight"));
  // Servers itself is the root and is not counted among the named types.
  EXPECT_EQ(schema.Types().size(), 3u);
}

}  // namespace tuk::schema_of_test
