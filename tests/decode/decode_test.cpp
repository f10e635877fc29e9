/*
 * Decodes parsed texts into C++ structs and checks the values and the exact wording, position and
 * order of the problems. TUK_FIELDS and TUK_ENUM tie members and enumerators to names in the text;
 * parse builds the tree, and Decode walks it by those declarations, gathering problems where it
 * could have stopped at the first. One form of Decode fills a variable it is given and returns the
 * problems, the other returns a result that tests false when there are any. A type's declarations,
 * and a Decoder specialised for it, must come before the first test that decodes it.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tuk/decode.hpp"
#include "tuk/format.hpp"
#include "tuk/parse.hpp"

namespace tuk::decode_test {

// Types of a small service configuration, declared as an application would.
enum class Level { debug, info, warning };
// The pair gives an enumerator another name in the text: "warn" reads as Level::warning, while
// "warning" is refused.
TUK_ENUM(Level, debug, info, (warning, "warn"))

struct Tls {
  std::string cert;
  std::string key;
};
// A tls block without cert is a problem; one without key leaves key empty.
TUK_FIELDS(Tls, (cert, tuk::required), key)

struct Service {
  // The initialisers here are the defaults an absent key leaves in place. The member's type sets
  // the range, so 70000 is refused for port without any further rule.
  std::uint16_t port = 80;
  std::string host = "localhost";
  int max_conns = 100;
  // Without a tls block this stays empty, and the required cert inside it is not asked for.
  std::optional<Tls> tls;
  Level level = Level::info;
  std::vector<std::string> tags;
};
// host must be given although it has a default. max_conns is known to the text only as max-conns,
// so strict mode reports the member's own spelling as unknown.
TUK_FIELDS(Service, port, (host, tuk::required), (max_conns, "max-conns"), tls, level, tags)

struct Config {
  // The label of a block becomes the key: service "web" { ... } is read into service["web"].
  std::map<std::string, Service> service;
  std::optional<std::string> owner;
};
TUK_FIELDS(Config, service, owner)

Root parse(std::string_view text) {
  ParseResult r = Parse(text);
  // The message after << is evaluated only when the expectation fails, so err is not dereferenced
  // when it is null.
  EXPECT_FALSE(r.err) << r.err->message;
  // r.root is a member of a local, which a return does not move from by itself.
  return std::move(r.root);
}

// Decodes text into a T and gives the problems' text, one a line.
template <class T>
std::string problemsOf(std::string_view text, DecodeOptions options = {}) {
  const Root root = parse(text);
  // The braces zero members that have no initialiser, such as the ints of Wide.
  T out{};
  // Without problems the result is an empty string, which is what callers compare with for a text
  // that should read.
  return ProblemLines(Decode(*root, out, options));
}

TEST(Decode, AStructOfEachKindOfField) {
  const Root root = parse(R"(
service "web" {
  port = 8443
  host = "web.internal"
  max-conns = 20
  tls { cert = "/c.pem" }
  level = "warn"
  tags = ["a", "b"]
}
owner = "ops"
)");
  const auto config = Decode<Config>(*root);
  // ASSERT rather than EXPECT, because the lines below reach into the value and must not run
  // without one.
  ASSERT_TRUE(config) << config.error();
  EXPECT_TRUE(config.problems().empty());
  EXPECT_EQ(config->owner, "ops");
  const Service& web = config->service.at("web");
  EXPECT_EQ(web.port, 8443);
  EXPECT_EQ(web.host, "web.internal");
  EXPECT_EQ(web.max_conns, 20);
  ASSERT_TRUE(web.tls);
  EXPECT_EQ(web.tls->cert, "/c.pem");
  EXPECT_EQ(web.tls->key, "");
  EXPECT_EQ(web.level, Level::warning);
  EXPECT_EQ(web.tags, (std::vector<std::string>{"a", "b"}));
}

// One member for each width and signedness, so that a case picks the range to check by its key
// alone.
struct Numbers {
  bool flag = false;
  std::int8_t i8 = 0;
  std::uint8_t u8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  float f = 0;
  double d = 0;
};
TUK_FIELDS(Numbers, flag, i8, u8, i16, u16, i32, u32, i64, u64, f, d)

TEST(Decode, NumbersAreCheckedAgainstTheirTypesRange) {
  // The pairs sit on the limits: an 8-bit signed integer holds -128 to 127, so 128 and -129 are
  // the first values refused. An integer read into a floating type must be held exactly: 16777216
  // is 2^24 and fits a float, one more does not, and 9007199254740993 is 2^53 + 1, too fine for a
  // double. A value written as a float may be rounded, as 0.1 is, but not overflow: 1e39 exceeds a
  // float's largest value, about 3.4e38.
  const struct {
    std::string_view text;
    std::string_view problem;  // empty: reads
  } cases[] = {
      {"flag = true", ""},
      {"i8 = 128", "i8: 128 is out of range for an 8-bit signed integer"},
      {"i8 = -129", "i8: -129 is out of range for an 8-bit signed integer"},
      {"u8 = 255", ""},
      {"u8 = 256", "u8: 256 is out of range for an 8-bit unsigned integer"},
      {"u8 = -1", "u8: -1 is out of range for an 8-bit unsigned integer"},
      {"i16 = -32768", ""},
      {"u16 = 70000", "u16: 70000 is out of range for a 16-bit unsigned integer"},
      {"i32 = 2147483648", "i32: 2147483648 is out of range for a 32-bit signed integer"},
      {"u32 = 4294967295", ""},
      {"i64 = -9223372036854775807", ""},
      {"u64 = 9223372036854775807", ""},
      {"u64 = -1", "u64: -1 is out of range for a 64-bit unsigned integer"},
      {"i16 = 1.0", "i16: expected an integer, found a float"},
      {"i16 = true", "i16: expected an integer, found a boolean"},
      {"flag = 1", "flag: expected a boolean, found an integer"},
      {"d = 5", ""},
      {"d = 9007199254740993", "d: 9007199254740993 cannot be held exactly by a double"},
      {"f = 16777216", ""},
      {"f = 16777217", "f: 16777217 cannot be held exactly by a float"},
      {"f = 0.1", ""},
      {"f = 1e39", "f: 1e+39 is out of range for a float"},
      {"d = \"1\"", "d: expected a float, found a string"},
      {"d = null", "d: expected a float, found null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string want = c.problem.empty() ? "" : "line 1, column 1: " + std::string(c.problem);
    EXPECT_EQ(problemsOf<Numbers>(c.text), want);
  }

  const Root root = parse("flag = true i8 = -128 u16 = 65535 u64 = 7 f = 0.5 d = 5");
  const auto n = Decode<Numbers>(*root);
  ASSERT_TRUE(n) << n.error();
  EXPECT_TRUE(n->flag);
  EXPECT_EQ(n->i8, -128);
  EXPECT_EQ(n->u16, 65535);
  EXPECT_EQ(n->u64, 7u);
  // 0.5 is a power of two and exact in binary, so comparing with == is sound here.
  EXPECT_EQ(n->f, 0.5f);
  EXPECT_EQ(n->d, 5.0);
}

struct Texts {
  std::string copy;
  // Points into the tree and copies nothing, so the tree must outlive the struct.
  std::string_view view;
};
TUK_FIELDS(Texts, copy, view)

TEST(Decode, AStringViewViewsTheTreesText) {
  const Root root = parse(R"(copy = "a" view = "b")");
  const auto t = Decode<Texts>(*root);
  ASSERT_TRUE(t) << t.error();
  EXPECT_EQ(t->copy, "a");
  EXPECT_EQ(t->view, "b");
  // Compares addresses, not characters: an equal text stored elsewhere would fail.
  EXPECT_EQ(t->view.data(), std::get<std::string_view>(root->Get("view")->Value).data());
}

TEST(Decode, AnOptionalIsEmptyWhenAbsentOrNull) {
  const Root absent = parse("");
  const Root null = parse("owner = null");
  const Root given = parse(R"(owner = "ops")");
  // The same variable goes through both decodes in this order. The absent key must leave "default"
  // in it, or the null after it would have nothing to clear.
  Config keep;
  keep.owner = "default";
  EXPECT_TRUE(Decode(*absent, keep).empty());
  EXPECT_EQ(keep.owner, "default");
  EXPECT_TRUE(Decode(*null, keep).empty());
  EXPECT_EQ(keep.owner, std::nullopt);
  EXPECT_EQ(Decode<Config>(*given)->owner, "ops");
  EXPECT_EQ(problemsOf<Config>("owner = 1"),
            "line 1, column 1: owner: expected a string, found an integer");
}

struct Server {
  std::string name;
  int port = 0;
};
TUK_FIELDS(Server, name, port)

struct Lists {
  // A default that is not empty tells an absent key, which keeps {9}, from an empty list, which
  // clears it.
  std::vector<int> retry = {9};
  std::vector<Server> server;
  std::vector<std::vector<int>> rows;
  std::vector<std::optional<bool>> flags;
};
TUK_FIELDS(Lists, retry, server, rows, flags)

TEST(Decode, AVectorTakesAListARepeatedKeyOrOneValue) {
  const struct {
    std::string_view text;
    std::vector<int> retry;
  } cases[] = {
      {"", {9}},  // absent: the default stays
      {"retry = []", {}},
      {"retry = [1, 2, 4]", {1, 2, 4}},
      {"retry = 5", {5}},
      {"retry = 1 retry = 2", {1, 2}},
      {"retry = [1, 2] retry = 3 retry = [4]", {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Root root = parse(c.text);
    // Each case decodes into a new Lists, so every one starts from {9} again.
    const auto lists = Decode<Lists>(*root);
    ASSERT_TRUE(lists) << lists.error();
    // Given values replace the default and are not added to it: "retry = 5" gives {5}, not {9, 5}.
    // Lists and single values under a repeated key are joined in the order of the text, so [1, 2],
    // 3 and [4] give {1, 2, 3, 4}.
    EXPECT_EQ(lists->retry, c.retry);
  }

  const Root root = parse(R"(
server { name = "a" port = 1 }
server { name = "b" }
rows = [1, 2]
rows = [3]
flags = [true, null]
)");
  const auto lists = Decode<Lists>(*root);
  ASSERT_TRUE(lists) << lists.error();
  ASSERT_EQ(lists->server.size(), 2u);
  EXPECT_EQ(lists->server[0].name, "a");
  EXPECT_EQ(lists->server[0].port, 1);
  EXPECT_EQ(lists->server[1].name, "b");
  // Each rows node becomes one inner vector. The lists are not run together as those of retry are,
  // because the element type is itself a vector.
  EXPECT_EQ(lists->rows, (std::vector<std::vector<int>>{{1, 2}, {3}}));
  // A null inside a list keeps its place as an empty optional.
  EXPECT_EQ(lists->flags, (std::vector<std::optional<bool>>{true, std::nullopt}));

  // Elements are numbered in the vector: a list's elements and a repeated key's nodes alike.
  EXPECT_EQ(problemsOf<Lists>("retry = [1, \"x\"] retry = true server { port = \"p\" }"),
            "line 1, column 13: retry[1]: expected an integer, found a string\n"
            "line 1, column 18: retry[2]: expected an integer, found a boolean\n"
            "line 1, column 40: server[0].port: expected an integer, found a string");
}

struct Maps {
  std::map<std::string, int> limits;
  std::unordered_map<std::string, Server> service;
  // The value type decides what a repeated key means: a vector gathers all its nodes, while an int
  // as in limits takes one and reports the others.
  std::map<std::string, std::vector<int>> lists;
};
TUK_FIELDS(Maps, limits, service, lists)

TEST(Decode, AMapTakesAnObjectsEntriesAndThoseOfARepeatedBlock) {
  const Root root = parse(R"(
limits { cpu = 2 mem = 512 }
service "web" { port = 80 }
service "db" { port = 5432 }
service "web" { name = "front" }
lists { a = 1 a = [2, 3] }
)");
  const auto maps = Decode<Maps>(*root);
  ASSERT_TRUE(maps) << maps.error();
  EXPECT_EQ(maps->limits, (std::map<std::string, int>{{"cpu", 2}, {"mem", 512}}));
  // Three blocks but two labels: the second web block adds to the first entry.
  ASSERT_EQ(maps->service.size(), 2u);
  // A key given in two blocks gives both nodes to its value: a struct reads them as one.
  EXPECT_EQ(maps->service.at("web").port, 80);
  EXPECT_EQ(maps->service.at("web").name, "front");
  EXPECT_EQ(maps->service.at("db").port, 5432);
  EXPECT_EQ(maps->lists.at("a"), (std::vector<int>{1, 2, 3}));

  // For a value of one node, a key given twice is a problem at the second, in a block or across
  // blocks; the first is read.
  const Root twice = parse("limits { cpu = 1 cpu = 2 }\nlimits { cpu = 3 }\n");
  // Both repeats name the first cpu, at column 10 after the 9 characters of "limits { ", and not
  // the one just before them. Filling a variable, not a result, lets the test look at the value
  // kept despite the problems.
  Maps m;
  EXPECT_EQ(ProblemLines(Decode(*twice, m)),
            "line 1, column 18: limits.cpu: given more than once (first at line 1, column 10)\n"
            "line 2, column 10: limits.cpu: given more than once (first at line 1, column 10)");
  EXPECT_EQ(m.limits.at("cpu"), 1);
  EXPECT_EQ(
      problemsOf<Maps>("service \"web\" { port = 1 }\nservice \"web\" { port = 2 }"),
      "line 2, column 17: service.web.port: given more than once (first at line 1, column 17)");
  EXPECT_EQ(problemsOf<Maps>("limits = [1]"),
            "line 1, column 1: limits: expected an object, found a list");
}

TEST(Decode, AnEnumReadsItsNames) {
  const struct {
    std::string_view text;
    std::string_view problem;
  } cases[] = {
      {R"(level = "debug")", ""},
      {R"(level = "warn")", ""},
      {R"(level = "warning")",
       R"(line 2, column 1: service.a.level: "warning" is not one of "debug", "info", "warn")"},
      {R"(level = "Info")",
       R"(line 2, column 1: service.a.level: "Info" is not one of "debug", "info", "warn" (did you mean "info"?))"},
      {R"(level = 1)", "line 2, column 1: service.a.level: expected a string, found an integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = "service a { host = \"h\"\n" + std::string(c.text) + " }";
    EXPECT_EQ(problemsOf<Config>(text), c.problem);
  }
}

// Four structs deep, each with a default that an absent key keeps.
struct D {
  int x = 4;
  std::string name;
};
// The required member sits in the innermost struct, so its problem shows that the path is carried
// through all the levels.
TUK_FIELDS(D, x, (name, tuk::required))
struct C {
  D d;
  int y = 3;
};
TUK_FIELDS(C, d, y)
struct B {
  C c;
};
TUK_FIELDS(B, c)
struct A {
  B b;
  int z = 1;
};
TUK_FIELDS(A, b, z)

TEST(Decode, StructsNestedFourDeep) {
  const Root root = parse("b { c { d { name = \"n\" x = 40 } } }");
  const auto a = Decode<A>(*root);
  ASSERT_TRUE(a) << a.error();
  EXPECT_EQ(a->b.c.d.x, 40);
  EXPECT_EQ(a->b.c.d.name, "n");
  // The c block is given but y is not in it, so y keeps its own default; an object being present
  // resets nothing.
  EXPECT_EQ(a->b.c.y, 3);
  EXPECT_EQ(a->z, 1);

  // A missing key is reported where its object starts; the section header's keys are the path.
  EXPECT_EQ(problemsOf<A>("b c {\n  d {\n    x = \"forty\"\n  }\n}"),
            "line 2, column 3: b.c.d: required key \"name\" is missing\n"
            "line 3, column 5: b.c.d.x: expected an integer, found a string");
  // A repeated block is read as one: its keys together, a key in two of them given twice.
  EXPECT_EQ(problemsOf<A>("b c d { name = \"n\" }\nb c d { x = 5 }"), "");
  // Both headers open the same three nested objects, so the two names meet in one D. "b c d { "
  // takes 8 characters, hence column 9 on both lines.
  EXPECT_EQ(problemsOf<A>("b c d { name = \"n\" }\nb c d { name = \"m\" }"),
            "line 2, column 9: b.c.d.name: given more than once (first at line 1, column 9)");
}

TEST(Decode, StrictModeReportsUnknownKeysWithTheNearestKnownOne) {
  const std::string_view text = R"(service "web" {
  host = "h"
  prot = 1
  Port = 2
  max_conns = 3
  colour = "red"
}
servce "x" { }
)";
  // Without strict, unknown keys pass in silence. host is given, so nothing is left to report.
  EXPECT_EQ(problemsOf<Config>(text), "");
  // A swap, a capital and an underscore are near enough for a suggestion; colour resembles no
  // field and gets none. A key at the top has no path before its message, as servce shows.
  EXPECT_EQ(
      problemsOf<Config>(text, {.strict = true}),
      "line 3, column 3: service.web: unknown key \"prot\" (did you mean \"port\"?)\n"
      "line 4, column 3: service.web: unknown key \"Port\" (did you mean \"port\"?)\n"
      "line 5, column 3: service.web: unknown key \"max_conns\" (did you mean \"max-conns\"?)\n"
      "line 6, column 3: service.web: unknown key \"colour\"\n"
      "line 8, column 1: unknown key \"servce\" (did you mean \"service\"?)");
}

TEST(Decode, EveryProblemIsReportedInDocumentOrder) {
  const std::string_view text = R"(owner = 7
service "checkout" {
  port = 70000
  tls { key = "k" }
  level = "loud"
  tags = ["a", 2]
  prot = 1
}
service "db" {
  host = true
  max-conns = 1.5
}
)";
  const Root root = parse(text);
  const auto config = Decode<Config>(*root, {.strict = true});
  ASSERT_FALSE(config);
  EXPECT_EQ(config.error(),
            "line 1, column 1: owner: expected a string, found an integer\n"
            "line 2, column 9: service.checkout: required key \"host\" is missing\n"
            "line 3, column 3: service.checkout.port: 70000 is out of range for a 16-bit "
            "unsigned integer\n"
            "line 4, column 3: service.checkout.tls: required key \"cert\" is missing\n"
            "line 5, column 3: service.checkout.level: \"loud\" is not one of \"debug\", "
            "\"info\", \"warn\"\n"
            "line 6, column 16: service.checkout.tags[1]: expected a string, found an integer\n"
            "line 7, column 3: service.checkout: unknown key \"prot\" (did you mean \"port\"?)\n"
            "line 10, column 3: service.db.host: expected a string, found a boolean\n"
            "line 11, column 3: service.db.max-conns: expected an integer, found a float");
  // The elements are read by index below, so a wrong count must end the test here.
  ASSERT_EQ(config.problems().size(), 9u);
  // The third problem, taken apart: path, position and message are kept separately, and the lines
  // compared above join them.
  const Problem& range = config.problems()[2];
  EXPECT_EQ(range.path, "service.checkout.port");
  EXPECT_EQ(range.pos, (Position{3, 3}));
  EXPECT_EQ(range.message, "70000 is out of range for a 16-bit unsigned integer");
}

TEST(Decode, APathQuotesKeysThatAreNotPlainWords) {
  // The space in the label is why the path quotes it. "service \"my app\" { " takes 19 characters,
  // so host stands at column 20.
  EXPECT_EQ(problemsOf<Config>("service \"my app\" { host = 1 }"),
            R"(line 1, column 20: service."my app".host: expected a string, found an integer)");
}

TEST(Decode, AHandBuiltTreeHasNoPositions) {
  // The list in root holds a pointer to port, so port must live until decoding is done.
  Object port{"port", ValueTypeString, std::string_view("x")};
  Object root{"", ValueTypeObject, ObjectList{&port}};
  Server s;
  const std::vector<Problem> problems = Decode(root, s);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_FALSE(problems[0].pos.known());
  // With no known position, text() leaves out the line and column and starts with the path.
  EXPECT_EQ(problems[0].text(), "port: expected an integer, found a string");
}

// A type of the application's own, read through the customisation point: "host:port".
struct Endpoint {
  std::string host;
  int port = 0;
};

}  // namespace tuk::decode_test

// The specialisation is written in tuk's enclosing scope, so the test namespace is closed before
// it and opened again after it. It has to be seen before Upstream is decoded, or the primary
// template would be chosen for Endpoint.
template <>
struct tuk::Decoder<tuk::decode_test::Endpoint> {
  static void decode(const Object& node, decode_test::Endpoint& out, DecodeContext& ctx) {
    std::string_view text;
    // ReadString reports a node that is not a string itself, as the case "primary = 3" below
    // shows, so returning without another report avoids naming it twice.
    if (!decoding::ReadString(node, text, ctx)) return;
    const std::size_t colon = text.rfind(':');
    // Without a colon, npos + 1 wraps to 0 and port is the whole text. substr is therefore valid,
    // and the test for npos below refuses the text.
    const std::string_view port = text.substr(colon + 1);
    int n = 0;
    if (colon == std::string_view::npos ||
        std::from_chars(port.data(), port.data() + port.size(), n).ptr != port.end()) {
      // Only the node and the message are given here; the path, such as backends[1], and the
      // position are added to the report by the context.
      ctx.problem(node, "expected host:port, found " + Quote(text));
      return;
    }
    // out is written only after the checks, so a refused text leaves it as it was.
    out.host = text.substr(0, colon);
    out.port = n;
  }
};

namespace tuk::decode_test {

struct Upstream {
  // The vector and the optional both reach the decoder above for their Endpoint; neither needs
  // code of its own.
  std::vector<Endpoint> backends;
  std::optional<Endpoint> primary;
};
TUK_FIELDS(Upstream, backends, primary)

TEST(Decode, AUserTypeThroughItsOwnDecoder) {
  const Root root = parse(R"(backends = ["a:1", "b:2"] primary = "c:3")");
  const auto u = Decode<Upstream>(*root);
  ASSERT_TRUE(u) << u.error();
  ASSERT_EQ(u->backends.size(), 2u);
  EXPECT_EQ(u->backends[1].host, "b");
  EXPECT_EQ(u->backends[1].port, 2);
  EXPECT_EQ(u->primary->host, "c");
  EXPECT_EQ(problemsOf<Upstream>(R"(backends = ["a:1", "b"] primary = 3)"),
            "line 1, column 20: backends[1]: expected host:port, found \"b\"\n"
            "line 1, column 25: primary: expected a string, found an integer");
}

// More members than a small macro would take: the items of TUK_FIELDS go up to 256.
struct Wide {
  // These have no initialisers, so a Wide must be value-initialised before members that the text
  // leaves out can be read.
  int m00, m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12, m13, m14, m15, m16, m17, m18,
      m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37,
      m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56,
      m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69;
};
TUK_FIELDS(Wide, m00, m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12, m13, m14, m15,
           m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33,
           m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51,
           m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68,
           (m69, "last", tuk::required))

TEST(Decode, SeventyFields) {
  std::string text;
  // Stops at 68, since the last member is called last in the text and is added apart. The zero
  // before single digits matches names such as m07.
  for (int i = 0; i < 69; ++i) {
    text += i < 10 ? "m0" : "m";
    text += std::to_string(i);
    text += " = ";
    text += std::to_string(i);
    text += '\n';
  }
  const Root root = parse(text + "last = 69");
  const auto w = Decode<Wide>(*root);
  ASSERT_TRUE(w) << w.error();
  EXPECT_EQ(w->m00, 0);
  EXPECT_EQ(w->m37, 37);
  EXPECT_EQ(w->m68, 68);
  EXPECT_EQ(w->m69, 69);
  EXPECT_EQ(problemsOf<Wide>("m00 = 0"), "line 1, column 1: required key \"last\" is missing");
}

// A type that holds itself follows the text down only so far.
struct Tree {
  // A vector may be declared of a type not yet complete, which lets Tree hold itself; an empty
  // vector ends the nesting.
  std::vector<Tree> child;
};
TUK_FIELDS(Tree, child)

TEST(Decode, ATypeThatHoldsItselfStopsAtTheDepthLimit) {
  // Every level is the 8 characters of "child { ", so the n-th child starts at column 8 * (n - 1)
  // + 1. The closing braces follow together at the end.
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
      text += "child { ";
    return text + std::string(std::size_t(depth), '}');
  };
  // 50 levels make 100 steps of the path, well below the limit of 200.
  const Root shallow = parse(nested(50));
  EXPECT_TRUE(Decode<Tree>(*shallow));
  const Root deep = parse(nested(100'000));
  const auto tree = Decode<Tree>(*deep);
  // Exactly one problem: below the point where reading stops, the remaining levels add none.
  ASSERT_EQ(tree.problems().size(), 1u);
  // Two steps of the path a level, the key and the element: the 100th child is not read.
  EXPECT_EQ(tree.problems()[0].pos, (Position{1, 8 * 99 + 1}));
  EXPECT_EQ(tree.problems()[0].message, "nested more than 200 levels deep; not read");
}

struct Repeated {
  std::vector<Server> server;
  std::map<std::string, int> limits;
};
TUK_FIELDS(Repeated, server, limits)

// Wide inputs read in time linear in their size: each entry is looked up once, in a sorted
// table or a hash index, never by a search through the body per field.
TEST(Decode, AHundredThousandKeys) {
  constexpr int kKeys = 100'000;
  std::string body;
  for (int i = 0; i < kKeys; ++i)
    body += "k" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  // The same entries appear twice, at the root, where they are unknown to the structs, and inside
  // limits, where they fill a map.
  const Root root = parse(body + "name = \"n\"\nlimits {\n" + body + "}\n");

  // A map of as many entries.
  const auto maps = Decode<Maps>(*root);
  ASSERT_TRUE(maps);
  EXPECT_EQ(maps->limits.size(), std::size_t(kKeys));
  EXPECT_EQ(maps->limits.at("k99999"), 99999);

  // A struct among as many unknown keys: ignored, or reported in strict mode, the first
  // thousand of them and a count of the rest.
  const auto server = Decode<Server>(*root);
  ASSERT_TRUE(server);
  EXPECT_EQ(server->name, "n");
  const auto strict = Decode<Server>(*root, {.strict = true});
  // The extra one is the closing line that counts those not kept.
  ASSERT_EQ(strict.problems().size(), DecodeContext::kMaxProblems + 1);
  // The unknown keys are the kKeys entries and limits, which Server lacks too; name is known. With
  // a limit of 1000 that leaves 100001 - 1000 = 99001.
  EXPECT_EQ(strict.problems().back().message,
            "and " + std::to_string(kKeys + 1 - DecodeContext::kMaxProblems) + " more problems");

  // As many repeated blocks: one element of a vector each, or their entries merged into a map.
  std::string blocks;
  for (int i = 0; i < kKeys / 2; ++i) {
    const std::string n = std::to_string(i);
    // Each limits block has a key of its own, so merging them meets no key twice.
    blocks += "server { port = " + n + " } limits { k" + n + " = " + n + " }\n";
  }
  const Root chain = parse(blocks);
  const auto repeated = Decode<Repeated>(*chain);
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->server.size(), std::size_t(kKeys / 2));
  // The last block ends up as the last element, so the order of the text is kept.
  EXPECT_EQ(repeated->server.back().port, kKeys / 2 - 1);
  EXPECT_EQ(repeated->limits.size(), std::size_t(kKeys / 2));
  EXPECT_EQ(repeated->limits.at("k49999"), 49999);
}

}  // namespace tuk::decode_test
