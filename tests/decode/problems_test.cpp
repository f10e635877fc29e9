#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tuk/decode.hpp"
#include "tuk/parse.hpp"

namespace tuk::problems_test {

struct Service {
  int port = 0;
};
TUK_FIELDS(Service, port)

struct Config {
  std::map<std::string, Service> service;
};
TUK_FIELDS(Config, service)

Root parse(std::string_view text) {
  ParseResult r = Parse(text);
  EXPECT_FALSE(r.err) << r.err->message;
  return std::move(r.root);
}

// A key shows in a path up to kMaxKey code points; a longer one is cut, with "..." inside the
// quotes, so that a path stays short however long the key that many problems lie under.
TEST(DecodeProblems, APathShowsTheStartOfALongKey) {
  const std::string k80(80, 'k');
  std::string e100;
  for (int i = 0; i < 100; ++i)
    e100 += "\u00E9";
  std::string e80;
  for (int i = 0; i < 80; ++i)
    e80 += "\u00E9";
  const struct {
    std::string key;
    std::string path;
  } cases[] = {
      {"web", "service.web"},
      {"my app", "service.\"my app\""},
      {k80, "service." + k80},
      {k80 + "k", "service.\"" + k80 + "...\""},
      {std::string(400'000, 'k'), "service.\"" + k80 + "...\""},
      {e100, "service.\"" + e80 + "...\""},  // cut by code points, not bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Root root = parse("service \"" + c.key + "\" {\n  port = \"p\"\n  x = 1\n  y = 2\n}");
    const auto config = Decode<Config>(*root, {.strict = true});
    const std::vector<Problem>& problems = config.problems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[1].path, c.path);  // unknown keys x and y
    EXPECT_EQ(problems[2].path, c.path);
    EXPECT_EQ(problems[0].text(),
              "line 2, column 3: " + c.path + ".port: expected an integer, found a string");
  }
}

// The path reads as the string it stands for, and a problem can be made by hand.
TEST(DecodeProblems, APathReadsAsItsText) {
  const Problem p{"service.web.port", {3, 10}, "too large"};
  const std::string path = p.path;
  EXPECT_EQ(path, "service.web.port");
  EXPECT_EQ(p.path, std::string_view("service.web.port"));
  EXPECT_EQ(p.path, ProblemPath("service.web.port"));
  EXPECT_FALSE(p.path.empty());
  EXPECT_TRUE(ProblemPath("").empty());
  std::ostringstream out;
  out << p.path;
  EXPECT_EQ(out.str(), "service.web.port");
  EXPECT_EQ(p.text(), "line 3, column 10: service.web.port: too large");
}

struct Two {
  std::vector<int> a;
  std::vector<int> b;
};
TUK_FIELDS(Two, a, b)

// Past kMaxProblems a decode counts: the report holds the first ones in document order (not in
// the order found: the fields are read a before b, but b comes first in the text) and one line
// for the rest.
TEST(DecodeProblems, AReportKeepsTheFirstThousandInDocumentOrder) {
  constexpr std::size_t kEach = 1500;
  std::string list;
  for (std::size_t i = 0; i < kEach; ++i)
    list += "  \"x\",\n";
  const Root root = parse("b = [\n" + list + "]\na = [\n" + list + "]\n");
  const auto two = Decode<Two>(*root);
  const std::vector<Problem>& problems = two.problems();
  ASSERT_EQ(problems.size(), DecodeContext::kMaxProblems + 1);
  for (std::size_t i = 0; i < DecodeContext::kMaxProblems; ++i) {
    ASSERT_EQ(problems[i].pos, (Position{std::uint32_t(i + 2), 3})) << i;
    ASSERT_EQ(problems[i].path, "b[" + std::to_string(i) + "]");
  }
  EXPECT_EQ(problems.back().text(), "and 2000 more problems");

  // Just past the limit, one more.
  std::string one;
  for (std::size_t i = 0; i < DecodeContext::kMaxProblems + 1; ++i)
    one += "\"x\", ";
  const Root justOver = parse("a = [" + one + "]");
  EXPECT_EQ(Decode<Two>(*justOver).problems().back().text(), "and 1 more problem");
}

// A decoder that records a problem, then runs out of memory.
struct Greedy {};

}  // namespace tuk::problems_test

template <>
struct tuk::Decoder<tuk::problems_test::Greedy> {
  static inline bool lengthError = false;
  static void decode(const Object& node, problems_test::Greedy&, DecodeContext& ctx) {
    ctx.problem(node, "seen");
    if (lengthError) throw std::length_error("too long");
    throw std::bad_alloc();
  }
};

namespace tuk::problems_test {

struct Holder {
  int before = 0;
  Greedy greedy;
};
TUK_FIELDS(Holder, before, greedy)

// Running out of memory is a problem like any other, the only one, rather than an exception.
TEST(DecodeProblems, RunningOutOfMemoryIsTheOneProblem) {
  const Root root = parse("before = \"x\"\ngreedy = 1");
  for (const bool lengthError : {false, true}) {
    SCOPED_TRACE(lengthError);
    Decoder<Greedy>::lengthError = lengthError;
    Holder h;
    EXPECT_EQ(ProblemLines(Decode(*root, h)), "out of memory");
    const auto decoded = Decode<Holder>(*root);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error(), "out of memory");
  }
}

}  // namespace tuk::problems_test
