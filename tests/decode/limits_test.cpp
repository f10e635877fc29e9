#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tuk/decode.hpp"
#include "tuk/parse.hpp"

namespace tuk::limits_test {

using namespace std::chrono_literals;

struct Service {
  std::uint16_t port = 80;
  double ratio = 0.5;
  int workers = 4;
  std::chrono::milliseconds interval{1000};
  std::string name = "svc";
  std::vector<std::string> tags{"default"};
  std::string root = "/srv";
  std::optional<int> level;
  int max_conns = 100;
  std::uint64_t big = 0;
};
TUK_FIELDS(Service, (port, tuk::range(1, 65535)), (ratio, tuk::range(0.0, 1.0)),
           (workers, tuk::positive), (interval, tuk::positive), (name, tuk::non_empty),
           (tags, tuk::non_empty),
           (root, tuk::check([](const std::string& s) { return s.starts_with("/"); },
                             "must be an absolute path")),
           (level, tuk::range(1, 9)),
           (max_conns, tuk::range(1, 1000), "max-conns", tuk::required,
            tuk::check([](int n) { return n % 2 == 0; }, "must be even")),
           (big, tuk::range(-1, 10)))

struct Config {
  std::map<std::string, Service> service;
};
TUK_FIELDS(Config, service)

Root parse(std::string_view text) {
  ParseResult r = Parse(text);
  EXPECT_FALSE(r.err) << r.err->message;
  return std::move(r.root);
}

// Decodes text into a T and gives the problems' text, one a line.
template <class T>
std::string problemsOf(std::string_view text) {
  const Root root = parse(text);
  T out{};
  return ProblemLines(Decode(*root, out));
}

// One entry of a Service with max-conns given, and the problems it makes.
TEST(DecodeLimits, EachLimitAcceptsItsValuesAndRefusesOthers) {
  const struct {
    std::string_view entry;
    std::string_view problems;
  } cases[] = {
      {"port = 1", ""},
      {"port = 65535", ""},
      {"port = 0", "line 1, column 1: port: must be from 1 to 65535; found 0"},
      // Out of the type's range: the value is not read, so the limit says nothing.
      {"port = 70000",
       "line 1, column 1: port: 70000 is out of range for a 16-bit unsigned integer"},
      {"port = \"80\"", "line 1, column 1: port: expected an integer, found a string"},
      {"ratio = 0", ""},
      {"ratio = 1.0", ""},
      {"ratio = 1.5", "line 1, column 1: ratio: must be from 0 to 1; found 1.5"},
      {"ratio = -0.25", "line 1, column 1: ratio: must be from 0 to 1; found -0.25"},
      {"ratio = 2", "line 1, column 1: ratio: must be from 0 to 1; found 2"},
      {"workers = 1", ""},
      {"workers = 0", "line 1, column 1: workers: must be greater than 0; found 0"},
      {"workers = -3", "line 1, column 1: workers: must be greater than 0; found -3"},
      {"interval = \"1ms\"", ""},
      {"interval = \"0s\"", "line 1, column 1: interval: must be greater than 0; found \"0s\""},
      {"interval = 0", "line 1, column 1: interval: must be greater than 0; found 0"},
      {"name = \"x\"", ""},
      {"name = \"\"", "line 1, column 1: name: must not be empty"},
      {"tags = [\"a\"]", ""},
      {"tags = []", "line 1, column 1: tags: must not be empty"},
      {"root = \"/etc\"", ""},
      {"root = \"etc\"", "line 1, column 1: root: must be an absolute path; found \"etc\""},
      {"level = 9", ""},
      {"level = null", ""},  // an empty optional holds nothing to test
      {"level = 10", "line 1, column 1: level: must be from 1 to 9; found 10"},
      // Integers of either sign are compared exactly.
      {"big = 10", ""},
      {"big = 11", "line 1, column 1: big: must be from -1 to 10; found 11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(problemsOf<Service>(std::string(c.entry) + "\nmax-conns = 2"), c.problems);
  }
}

// Every limit of a field is tested, whatever the order of its options, and every problem of a
// text is reported, in document order, under its path.
TEST(DecodeLimits, SeveralLimitsOnAFieldAndEveryProblemAtOnce) {
  EXPECT_EQ(problemsOf<Service>("max-conns = 2"), "");
  EXPECT_EQ(problemsOf<Service>("max-conns = 1001"),
            "line 1, column 1: max-conns: must be from 1 to 1000; found 1001\n"
            "line 1, column 1: max-conns: must be even; found 1001");
  EXPECT_EQ(problemsOf<Service>("max-conns = 3"),
            "line 1, column 1: max-conns: must be even; found 3");
  // Absent: required is the one problem, and no limit is tested.
  EXPECT_EQ(problemsOf<Service>("port = 8080"),
            "line 1, column 1: required key \"max-conns\" is missing");

  EXPECT_EQ(problemsOf<Config>(R"(service "web" {
  port = 0
  max-conns = 2
  root = "srv"
}
service "db" {
  max-conns = 7
  workers = 0
}
)"),
            "line 2, column 3: service.web.port: must be from 1 to 65535; found 0\n"
            "line 4, column 3: service.web.root: must be an absolute path; found \"srv\"\n"
            "line 7, column 3: service.db.max-conns: must be even; found 7\n"
            "line 8, column 3: service.db.workers: must be greater than 0; found 0");
}

// A limit is tested only on a value read without a problem: none below it, however many
// problems came before (the report keeps 1000 of them and counts the rest).
struct Lists {
  std::vector<int> before;
  std::vector<int> tested;
};
TUK_FIELDS(Lists, before,
           (tested, tuk::check([](const std::vector<int>&) { return false; }, "never good")))

TEST(DecodeLimits, AValueWithAProblemIsNotTested) {
  EXPECT_EQ(problemsOf<Lists>("tested = [1]"), "line 1, column 1: tested: never good");
  std::string strings = "[";
  for (int i = 0; i < 1000; ++i)
    strings += "\"s\", ";
  strings += "]";
  const Root root = parse("before = " + strings + "\ntested = " + strings);
  Lists out;
  const std::vector<Problem> problems = Decode(*root, out);
  ASSERT_EQ(problems.size(), DecodeContext::kMaxProblems + 1);
  EXPECT_EQ(problems.back().message, "and 1000 more problems");
}

struct Inner {
  std::chrono::seconds wait{1};
};
TUK_FIELDS(Inner, wait)

struct Clock {
  std::chrono::milliseconds timeout{1000};
  std::chrono::seconds skew{0};
  std::optional<std::chrono::duration<double>> drift;
  std::vector<std::chrono::seconds> retry;
  std::map<std::string, std::chrono::seconds> offsets;
  Inner inner;
};
TUK_FIELDS(Clock, timeout, (skew, tuk::negative_allowed), (drift, tuk::positive), retry,
           (offsets, tuk::negative_allowed), (inner, tuk::negative_allowed))

TEST(DecodeLimits, ADurationBelowZeroIsRefusedUnlessTheFieldAllowsIt) {
  const struct {
    std::string_view text;
    std::string_view problems;
  } cases[] = {
      {"timeout = \"-5s\"", "line 1, column 1: timeout: must not be negative; found \"-5s\""},
      {"timeout = -1", "line 1, column 1: timeout: must not be negative; found -1 second"},
      {"timeout = -0.5", "line 1, column 1: timeout: must not be negative; found -0.5 seconds"},
      {"timeout = \"-0s\"", ""},
      {"timeout = 0", ""},
      {"skew = \"-5s\"", ""},
      {"skew = -2", ""},
      {"drift = \"-1ns\"", "line 1, column 1: drift: must not be negative; found \"-1ns\""},
      {"drift = \"1ns\"", ""},
      {"retry = [1, -2, \"-3s\"]",
       "line 1, column 13: retry[1]: must not be negative; found -2 seconds\n"
       "line 1, column 17: retry[2]: must not be negative; found \"-3s\""},
      {"offsets { a = -1\n b = \"-2m\" }", ""},
      // The mark is the field's own: the fields of a struct below it have theirs.
      {"inner { wait = -1 }",
       "line 1, column 9: inner.wait: must not be negative; found -1 second"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(problemsOf<Clock>(c.text), c.problems);
  }
  const Root root = parse("timeout = \"-5s\"\nskew = -7\noffsets { a = \"-1m\" }");
  Clock out;
  EXPECT_EQ(ProblemLines(Decode(*root, out)),
            "line 1, column 1: timeout: must not be negative; found \"-5s\"");
  EXPECT_EQ(out.timeout, 1000ms);  // left as it was
  EXPECT_EQ(out.skew, -7s);
  EXPECT_EQ(out.offsets.at("a"), -60s);
}

}  // namespace tuk::limits_test
