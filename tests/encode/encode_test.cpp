/*
 * Turns C++ values into tuk text and checks the result three ways: against the exact text, against
 * the tree of entries built before it, and by reading it back to an equal value. The structs at
 * the top register their fields for both directions, while Endpoint brings its own Encoder and
 * Decoder. roundTrip goes through Encode, Parse and Decode; scalarText and errorOf stop at
 * EncodeValue, which also takes values that are no block. The tests share no state and can run in
 * any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "service_config.hpp"
#include "tuk/decode.hpp"
#include "tuk/encode.hpp"
#include "tuk/parse.hpp"

namespace tuk::encode_test {

using namespace std::chrono_literals;

using test::Config;
using test::Service;

enum class Level { debug, info, warning };
TUK_ENUM(Level, debug, info, (warning, "warn"))

// A type of the application's own, written as "host:port".
struct Endpoint {
  std::string host;
  int port = 0;
  friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

struct Tls {
  std::string cert;
  std::string key;
  friend bool operator==(const Tls&, const Tls&) = default;
};
TUK_FIELDS(Tls, cert, key)

// A field of each kind that the built-in encoders write, beside the example's.
struct Everything {
  Level level = Level::info;
  std::optional<int> set;
  std::optional<int> unset;
  std::optional<Tls> tls;
  std::vector<std::string> tags;
  // Stays empty in the tests: an empty vector of scalars is still written, as an empty list, and
  // so is an empty vector of structs such as no_mirror. An empty rows, by contrast, leaves no
  // entry at all.
  std::vector<std::string> none;
  std::vector<Tls> mirror;
  std::vector<Tls> no_mirror;
  std::vector<std::optional<Tls>> maybe;
  std::vector<std::optional<double>> gaps;
  std::vector<std::vector<int>> rows;
  // Its iteration order is unspecified, so the encoder orders the entries by key; otherwise equal
  // values could give different texts.
  std::unordered_map<std::string, Tls> sites;
  std::map<std::string, std::optional<int>> limits;
  std::map<std::string, std::vector<Tls>> pools;
  std::chrono::microseconds poll{0};
  std::chrono::duration<double> grace{0};
  Endpoint endpoint;
  std::vector<Endpoint> peers;
  // Compares all members, so a new field must also go into TUK_FIELDS below: one missing there
  // would come back with its default and fail the round trip once a test sets it.
  friend bool operator==(const Everything&, const Everything&) = default;
};
TUK_FIELDS(Everything, level, set, unset, tls, tags, none, mirror, no_mirror, maybe, gaps, rows,
           sites, limits, pools, poll, grace, endpoint, peers)

// One value under the key "value", for the cases of a table; durations below zero allowed.
template <class T>
struct Holder {
  T value{};
  friend bool operator==(const Holder&, const Holder&) = default;
};
template <class T>
constexpr auto tukFields(const Holder<T>*) {
  return std::tuple{field("value", &Holder<T>::value, negative_allowed)};
}

// A small struct whose text pins the layout.
struct Site {
  int port = 0;
  std::vector<std::string> tags;
  std::optional<int> unset;
  std::vector<Tls> mirror;
  std::map<std::string, std::map<std::string, int>> limits;
  std::string motd;
  std::chrono::milliseconds timeout{0};
};
TUK_FIELDS(Site, port, tags, unset, mirror, limits, motd, timeout)

struct Node {
  std::vector<Node> children;
};
TUK_FIELDS(Node, children)

}  // namespace tuk::encode_test

// Stands outside encode_test because a specialization has to be declared in a namespace that
// encloses the template, and before the first use that would instantiate the primary one.
template <>
struct tuk::Encoder<tuk::encode_test::Endpoint> {
  static void encode(const encode_test::Endpoint& value, Encoded& out, EncodeContext& ctx) {
    // Builds one string and hands it on to be encoded as a string, so no quoting is done here:
    // {"example.org", 443} becomes example.org:443 and a default Endpoint becomes :0.
    EncodeInto(value.host + ":" + std::to_string(value.port), out, ctx);
  }
};

template <>
struct tuk::Decoder<tuk::encode_test::Endpoint> {
  static void decode(const Object& node, encode_test::Endpoint& out, DecodeContext& ctx) {
    std::string_view text;
    if (!decoding::ReadString(node, text, ctx)) return;
    // The last colon splits the text, so a host may hold colons itself. In example.org:443 it is
    // at index 11: the host is characters 0 to 10 and the port starts at 12. In :0 it is at 0,
    // which gives an empty host.
    const std::size_t colon = text.rfind(':');
    out.host = text.substr(0, colon);
    out.port = std::stoi(std::string(text.substr(colon + 1)));
  }
};

namespace tuk::encode_test {

// Encodes value, parses the text and decodes it again.
template <class T>
T roundTrip(const T& value) {
  // A function that returns a value cannot use the ASSERT macros, so each step records its failure
  // with EXPECT and then returns a default T by hand. The failure counts even if the caller
  // compares against that same default.
  const Checked<std::string> text = Encode(value);
  EXPECT_TRUE(text) << text.error();
  if (!text) return {};
  const ParseResult parsed = Parse(*text);
  EXPECT_FALSE(parsed.err) << parsed.err->message << "\n" << *text;
  if (parsed.err) return {};
  Decoded<T> decoded = Decode<T>(*parsed.root);
  EXPECT_TRUE(decoded) << decoded.error() << "\n" << *text;
  if (!decoded) return {};
  return *std::move(decoded);
}

// The text of value alone, as an entry of a block writes it.
template <class T>
std::string scalarText(const T& value) {
  // EncodeValue stops at the tree and so takes a bare scalar; Encode would refuse it, since only a
  // block makes a text of its own.
  const Checked<Encoded> encoded = EncodeValue(value);
  EXPECT_TRUE(encoded) << encoded.error();
  return encoded ? encoded->text : "";
}

// The error of encoding value; empty when it encodes.
template <class T>
std::string errorOf(const T& value) {
  return EncodeValue(value).error();
}

TEST(Encode, TheDecodingExamplesConfigReadsBack) {
  Config config;
  config.banner = "Welcome \"ops\"\nsecond line \\ done";
  Service& checkout = config.service["checkout"];
  checkout.port = 8443;
  checkout.replicas = 3;
  checkout.timeout = 2500ms;
  checkout.owner = "payments";
  checkout.tls = {{"cert", "/etc/c.pem"}, {"key", "/etc/k.pem"}};
  checkout.database = {"postgres://db/checkout", 20, {1s, 2s, 4s, 8s}};
  checkout.allow["billing"]["rate"] = 1.5e3;
  checkout.allow["inventory"]["rate"] = 0.25;
  Service& search = config.service["search engine"];
  search.port = 9200;
  search.debug = true;
  search.database.url = "http://es";
  EXPECT_EQ(roundTrip(config), config);
}

TEST(Encode, EveryKindOfFieldReadsBack) {
  Everything e;
  e.level = Level::warning;
  // Zero is a set value and must stay apart from an empty optional. In the same way the empty
  // strings, the all-default element of mirror and the empty key of sites must survive.
  e.set = 0;
  e.tls = Tls{"c.pem", ""};
  e.tags = {"a", "b c", ""};
  e.mirror = {{"1", "k1"}, {}, {"3", ""}};
  e.maybe = {Tls{"x", "y"}, std::nullopt};
  e.gaps = {1.5, std::nullopt, -2};
  e.rows = {{1, 2}, {}, {3}};
  e.sites = {{"b", {"b.pem", ""}}, {"a", {"a.pem", "a.key"}}, {"", {}}};
  e.limits = {{"cpu", 4}, {"memory", std::nullopt}};
  e.pools = {{"main", {{"m", ""}, {"n", ""}}}, {"spare", {}}};
  e.poll = 750us;
  e.grace = std::chrono::duration<double>(0.1);
  e.endpoint = {"example.org", 443};
  e.peers = {{"a", 1}, {"b", 2}};
  EXPECT_EQ(roundTrip(e), e);
  EXPECT_EQ(roundTrip(Everything{}), Everything{});
}

TEST(Encode, TheEncodedValueShowsEachKind) {
  Everything e;
  e.set = 5;
  e.tags = {"a"};
  e.mirror = {{"1", ""}, {"2", ""}};
  e.sites = {{"2", {"2", ""}}, {"1", {"1", ""}}};
  e.limits = {{"cpu", std::nullopt}};
  const Checked<Encoded> encoded = EncodeValue(e);
  ASSERT_TRUE(encoded) << encoded.error();
  const auto scalar = [](std::string text) { return encoding::Scalar(std::move(text)); };
  const auto list = [](std::vector<std::string> elements) {
    Encoded out;
    out.kind = Encoded::Kind::List;
    out.elements = std::move(elements);
    return out;
  };
  const auto block = [](std::vector<EncodedEntry> entries) {
    Encoded out;
    out.kind = Encoded::Kind::Block;
    out.entries = std::move(entries);
    return out;
  };
  const Encoded tls1 = block({{"cert", scalar("\"1\"")}, {"key", scalar("\"\"")}});
  const Encoded tls2 = block({{"cert", scalar("\"2\"")}, {"key", scalar("\"\"")}});
  // Entries follow the order of TUK_FIELDS. An empty optional field is left out, but an empty
  // optional as a map value is written as null, so its key is kept. A zero duration counted in
  // integers gives 0, the floating-point grace gives 0.0.
  const Encoded expected = block({
      {"level", scalar("\"info\"")},
      {"set", scalar("5")},  // unset and tls: absent, left out
      {"tags", list({"\"a\""})},
      {"none", list({})},
      {"mirror", tls1},  // repeated: one entry per element
      {"mirror", tls2},
      {"no_mirror", list({})},
      {"maybe", list({})},
      {"gaps", list({})},                            // rows: an empty vector of lists, absent
      {"sites", block({{"1", tls1}, {"2", tls2}})},  // unordered: by key
      {"limits", block({{"cpu", scalar("null")}})},
      {"pools", block({})},
      {"poll", scalar("0")},
      {"grace", scalar("0.0")},
      {"endpoint", scalar("\":0\"")},
      {"peers", list({})},
  });
  EXPECT_EQ(*encoded, expected);
}

TEST(Encode, TheTextIsInTheFormattersLayout) {
  // Map keys are sorted, so db comes before web. The = signs line up for cert and key, and for cpu
  // and memory-mb. The motd leaves a "${" open and ends with a newline, so it goes into a heredoc,
  // and timeout after it is not aligned with the lines before.
  const Site site{8080,
                  {"edge", "public"},
                  std::nullopt,
                  {{"a.pem", ""}},
                  {{"web", {}}, {"db", {{"cpu", 4}, {"memory-mb", 512}}}},
                  "hello ${\n",
                  1500ms};
  const Checked<std::string> text = Encode(site);
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(*text, R"(port = 8080
tags = ["edge", "public"]
mirror {
  cert = "a.pem"
  key  = ""
}
limits {
  db {
    cpu       = 4
    memory-mb = 512
  }
  web {}
}
motd = <<EOF
hello ${
EOF
timeout = "1500ms"
)");
}

TEST(Encode, DurationsAreWrittenExactly) {
  using Thirds = std::chrono::duration<int, std::ratio<1, 3>>;
  using Picoseconds = std::chrono::duration<std::int64_t, std::pico>;
  const auto expect = [](const auto& d, std::string_view text) {
    EXPECT_EQ(scalarText(d), text);
    const Holder<std::remove_cvref_t<decltype(d)>> held{d};
    EXPECT_EQ(roundTrip(held), held) << text;
  };
  // Whole seconds are a bare number whatever the type's unit: 2min gives 120 and 1000ms gives 1.
  // An integer duration with a fraction of a second goes into a string with a smaller unit, as
  // 2500ms does.
  expect(90s, "90");
  expect(-90s, "-90");
  expect(2min, "120");
  expect(1000ms, "1");
  expect(2500ms, R"("2500ms")");
  expect(-2500ms, R"("-2500ms")");
  expect(750us, R"("750us")");
  expect(3ns, R"("3ns")");
  // This count has 19 digits and stays in ns. The next case counts steps of 10 ns, so it is
  // 12345678901234567890 ns, 20 digits, and moves up to us.
  expect(1234567890123456789ns, R"("1234567890123456789ns")");
  // Past 19 digits in ns, the next unit up with a fraction.
  expect(std::chrono::duration<std::int64_t, std::ratio<1, 100'000'000>>(1234567890123456789),
         R"("12345678901234567.89us")");
  expect(std::chrono::nanoseconds::min(), R"("-9223372036854775808ns")");
  // Whole seconds, yet quoted with a unit, because this count is below what a tuk integer holds.
  expect(std::chrono::seconds::min(), R"("-9223372036854775808s")");
  expect(Thirds(6), "2");
  expect(Picoseconds(1500), R"("1.5ns")");
  expect(std::chrono::duration<double>(2.5), "2.5");
  expect(std::chrono::duration<double, std::milli>(1.5), R"("1.5ms")");
  expect(std::chrono::duration<double, std::ratio<60>>(-0.25), R"("-0.25m")");
  // Its shortest digits, 43650016604989940, lie halfway to the next double: all 17 instead.
  expect(std::chrono::duration<double, std::milli>(43650016604989936.0),
         R"("43650016604989936ms")");
  expect(std::chrono::duration<double, std::ratio<1, 1024>>(512), "0.5");
  expect(std::chrono::duration<float>(0.1f), "0.10000000149011612");
}

TEST(Encode, ScalarsReadBackToTheSameValue) {
  const double floats[] = {0.1, -0.0, 1e300, 5e-324, -1.5, 1e21, 123456789.0};
  for (const double f : floats) {
    const Holder<double> back = roundTrip(Holder<double>{f});
    // Compares bits because == calls -0.0 and 0.0 equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back.value), std::bit_cast<std::uint64_t>(f)) << f;
  }
  EXPECT_EQ(roundTrip(Holder<float>{0.1f}).value, 0.1f);
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(roundTrip(Holder<std::int64_t>{kMax}).value, kMax);
  EXPECT_EQ(roundTrip(Holder<std::int64_t>{-kMax}).value, -kMax);
  EXPECT_EQ(roundTrip(Holder<std::uint64_t>{std::uint64_t(kMax)}).value, std::uint64_t(kMax));
  EXPECT_EQ(roundTrip(Holder<std::int8_t>{-128}).value, -128);

  // These cover escapes, characters of several bytes, closed and open "${", and a text with a line
  // EOF. Such a line would end a heredoc marked EOF too early, so that text needs another marker
  // if it is written as one.
  const std::string texts[] = {
      "",
      "quote \" backslash \\ newline \n tab \t return \r",
      "unicode \u00B5 \u2713 \U0001F600",
      "${name} is closed",
      "${ left open\n",
      "${ open { and } still\nopen\n",
      "EOF\nEOFX\n${\n",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(roundTrip(Holder<std::string>{text}).value, text);
    const Holder<std::vector<std::string>> list{{text, text, "after"}};
    EXPECT_EQ(roundTrip(list), list);
    const Holder<std::map<std::string, std::string>> keyed{{{text, text}}};
    EXPECT_EQ(roundTrip(keyed), keyed);
  }
}

TEST(Encode, ValuesWithNoTextAreErrors) {
  using Thirds = std::chrono::duration<int, std::ratio<1, 3>>;
  // All errors but the last begin with the path to the value. Strings with a zero byte pass their
  // length, since a plain literal would stop at it. The bytes C0 80 are an overlong form of code
  // point 0 and ED A0 80 encodes a surrogate; neither is valid UTF-8.
  const struct {
    std::string error;
    std::string_view expected;
  } cases[] = {
      {errorOf(Holder<double>{std::nan("")}),
       "value: NaN cannot be written: a tuk float is finite"},
      {errorOf(Holder<std::vector<double>>{{1, -HUGE_VAL}}),
       "value[1]: -Inf cannot be written: a tuk float is finite"},
      {errorOf(std::map<std::string, Holder<std::uint64_t>>{
           {"web", {std::numeric_limits<std::uint64_t>::max()}}}),
       "web.value: 18446744073709551615 is beyond what a tuk integer holds"},
      {errorOf(Holder<std::int64_t>{std::numeric_limits<std::int64_t>::min()}),
       "value: -9223372036854775808 is beyond what a tuk integer holds"},
      {errorOf(Holder<std::string>{std::string("a\0b", 3)}),
       "value: the text holds a code point 0, which no tuk string holds"},
      {errorOf(Holder<std::string>{"\xC0\x80"}),
       "value: the text holds bytes that are not UTF-8, which no tuk string holds"},
      {errorOf(Holder<std::string>{"\xED\xA0\x80"}),
       "value: the text holds bytes that are not UTF-8, which no tuk string holds"},
      {errorOf(Holder<std::string>{"${ open"}),
       "value: the text leaves a \"${\" open and does not end with a newline, which no tuk "
       "string holds"},
      {errorOf(std::map<std::string, int>{{std::string("a\0b", 3), 1}}),
       "\"a\\x00b\": the key holds a code point 0, which no tuk string holds"},
      {errorOf(Holder<std::vector<std::vector<std::vector<int>>>>{{{{1}}}}),
       "value[0]: a list cannot hold lists"},
      {errorOf(Holder<Level>{static_cast<Level>(7)}),
       "value: the enum value 7 has no name in its TUK_ENUM"},
      {errorOf(Holder<Thirds>{Thirds(1)}),
       "value: a duration of 1 (units of 1/3 s) has no exact decimal number of seconds"},
      {errorOf(Holder<std::chrono::duration<std::uint64_t>>{
           std::chrono::duration<std::uint64_t>(std::uint64_t(1) << 63)}),
       "value: a duration of 9223372036854775808 s is beyond what a tuk duration holds"},
      {Encode(5).error(),
       "only a value that encodes to a block (a struct or a map) makes a text of its own"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.error, c.expected);
}

// The nth node of a chain, counted from 0, is 2n steps down: a key and an index each.
Node chain(std::size_t nodes) {
  Node root;
  // Stays valid because each vector gets exactly one element, so no node moves while the chain
  // grows. chain(1) is the root alone.
  Node* last = &root;
  for (std::size_t i = 1; i < nodes; ++i)
    last = &last->children.emplace_back();
  return root;
}

TEST(Encode, NestingStopsWhereDecodingDoes) {
  // Each node costs two levels: with the 200 levels that the error names, this is 100 nodes, the
  // last of them 198 steps down. What encodes here must also parse and decode.
  constexpr std::size_t kDeepest = EncodeContext::kMaxDepth / 2;  // the last node a decode reads
  const Checked<std::string> text = Encode(chain(kDeepest));
  ASSERT_TRUE(text) << text.error();
  const ParseResult parsed = Parse(*text);
  ASSERT_FALSE(parsed.err) << parsed.err->message;
  EXPECT_TRUE(Decode<Node>(*parsed.root)) << Decode<Node>(*parsed.root).error();

  // One node more already fails, and a chain of 5000 must stop at the same limit. Only the end is
  // matched, because the path in front repeats children[0] level after level.
  for (const std::size_t nodes : {kDeepest + 1, std::size_t(5000)}) {
    EXPECT_THAT(errorOf(chain(nodes)),
                testing::EndsWith("children[0]: nested more than 200 levels deep; not written"));
  }
}

}  // namespace tuk::encode_test
