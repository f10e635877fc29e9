/*
 * Calls Run inside the test process on small tables of fake checks, which note in global variables
 * that they ran. The helper run() clears those notes, captures both streams and returns them with
 * the status, so ran describes the latest call only. Tests that call Run directly have to clear
 * ran themselves. The time limit ends the whole process, so it is tried in a child process.
 */
#include "runner/runner.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "match_string.hpp"
#include "std_regex.hpp"

namespace tuk::runner {
namespace {

// What the fake checks did, in order. Each check runs to its end before the next starts, so
// no lock is needed.
std::vector<std::string> ran;
// Only fakeLex adds to this, so one pass over kPassing leaves one entry.
std::vector<std::thread::id> threads;
// Set while failingLex runs, so expected reports that use it must be built after the run.
int fatalLine = 0;

void fakeLex(T&) {
  ran.push_back("TestLex");
  threads.push_back(std::this_thread::get_id());
}

void fakeParse(T&) {
  ran.push_back("TestParse");
}

void failingLex(T& t) {
  ran.push_back("TestLex");
  std::vector<std::int64_t> codes = {57351, 0};
  // The report names the line of the Fatalf call, so that call must stay directly below this one.
  fatalLine = __LINE__ + 1;
  t.Fatalf("Input: %s\n\nBad: %#v", "a.tuk", codes);
  // If Fatalf ever returned, this entry would show up in ran and fail the comparison there.
  ran.push_back("after Fatalf");
}

void sleepy(T&) {
  // Far longer than the limits in the death test, so the watchdog is sure to act first.
  std::this_thread::sleep_for(std::chrono::seconds(30));
}

const Check kPassing[] = {{"TestLex", fakeLex}, {"TestParse", fakeParse}};
const Check kFailingLex[] = {{"TestLex", failingLex}, {"TestParse", fakeParse}};
const Check kSleepy[] = {{"TestLex", sleepy}};

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result run(std::vector<const char*> options, std::span<const Check> tests = kPassing,
           Matcher match = checks::matchString) {
  ran.clear();
  threads.clear();
  // The folder in front shows that the usage text prints only the last part of the path.
  options.insert(options.begin(), "/some/where/tuk-checks");
  std::ostringstream out, err;
  int status = runner::Run(Suite{std::move(match), tests, {}, {}}, options, out, err);
  return {status, out.str(), err.str()};
}

// Running times vary; the report shows them as (0.00s), which the tests write as (T).
std::string withoutTimes(const std::string& report) {
  static const std::regex time(R"(\(\d+\.\d\ds\))");
  return std::regex_replace(report, time, "(T)");
}

TEST(Run, PrintsOnlyPassWithoutOptions) {
  Result r = run({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "PASS\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ran, (std::vector<std::string>{"TestLex", "TestParse"}));
}

TEST(Run, RunsEachCheckOnAThreadOfItsOwn) {
  run({});
  // An assertion, because the next line reads the first entry.
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_NE(threads[0], std::this_thread::get_id());
}

TEST(Run, SelectsByUnanchoredPattern) {
  // Selecting nothing is still a pass with status 0. In "x$|^TestP" the first half finds TestLex
  // by its end and the second finds TestParse by its start.
  const struct {
    const char* pattern;
    std::vector<std::string> ran;
  } cases[] = {
      {"Lex", {"TestLex"}},
      {"Parse", {"TestParse"}},
      {"Test", {"TestLex", "TestParse"}},
      {"", {"TestLex", "TestParse"}},
      {"Nothing", {}},
      {"^Lex", {}},
      {"x$|^TestP", {"TestLex", "TestParse"}},
  };
  for (const auto& c : cases) {
    Result r = run({"-test.run", c.pattern});
    EXPECT_EQ(ran, c.ran) << c.pattern;
    EXPECT_EQ(r.out, "PASS\n") << c.pattern;
    EXPECT_EQ(r.status, 0) << c.pattern;
  }
}

TEST(Run, VerbosePrintsRunAndPassLines) {
  Result r = run({"-test.v"});
  EXPECT_EQ(withoutTimes(r.out),
            "=== RUN   TestLex\n--- PASS: TestLex (T)\n"
            "=== RUN   TestParse\n--- PASS: TestParse (T)\n"
            "PASS\n");
}

TEST(Run, RepeatsTheTableForCountAndEachCpu) {
  const struct {
    std::vector<const char*> options;
    // Runs multiply: two cpu entries with a count of 2 make 4 passes, hence 8 entries in ran for
    // the two checks.
    std::size_t runs;
  } cases[] = {
      {{"-test.count=3"}, 3},
      {{"-test.count", "0"}, 0},
      {{"-test.cpu", "1,2,4"}, 3},
      {{"-test.cpu=1,2", "-test.count=2"}, 4},
  };
  for (const auto& c : cases) {
    Result r = run(c.options);
    ASSERT_EQ(ran.size(), 2 * c.runs) << c.options[0];
    for (std::size_t i = 0; i < ran.size(); ++i) {
      // The strict alternation shows that the table is repeated as a whole, not each check by
      // itself.
      EXPECT_EQ(ran[i], i % 2 == 0 ? "TestLex" : "TestParse");
    }
    EXPECT_EQ(r.out, "PASS\n");
  }
}

TEST(Run, CompilesThePatternOnceForAllRuns) {
  int calls = 0;
  Matcher counting = [&](std::string_view pat, std::string_view str) {
    ++calls;
    return checks::matchString(pat, str);
  };
  int before = checks::matchCompiles();
  // This pattern is used in no other test here, so matchString cannot still hold it from before;
  // if it did, the difference would be 0 and not 1.
  Result r = run({"-test.count=3", "-test.run=Test|CountedOnce"}, kPassing, counting);
  EXPECT_EQ(r.status, 0);
  // Two names in three runs account for all 6 calls, which leaves no room for an extra call made
  // just to validate the pattern.
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(checks::matchCompiles() - before, 1);
  EXPECT_EQ(ran.size(), 6u);
}

TEST(Run, RefusesAnInvalidPatternBeforeAnyCheck) {
  Result r = run({"-test.run=(Lex"});
  EXPECT_EQ(r.status, 1);
  // The expected text is taken from matchString itself, as the wording after the prefix depends on
  // the regex library.
  EXPECT_EQ(r.err, "testing: invalid regexp for -test.run: " +
                       checks::matchString("(Lex", "").err.value() + "\n");
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(ran.empty());
}

TEST(Run, RefusesAnInvalidCpuEntryBeforeAnyCheck) {
  // In "2,-1" and "1,two" the first entry is good, so an empty ran shows that the whole list is
  // read before the first pass.
  for (const char* cpu : {"0", "x", "2,-1", "1,two"}) {
    Result r = run({"-test.cpu", cpu});
    EXPECT_EQ(r.status, 1) << cpu;
    EXPECT_EQ(r.out, "") << cpu;
    EXPECT_TRUE(ran.empty()) << cpu;
  }
  EXPECT_EQ(run({"-test.cpu=1,two"}).err, "testing: invalid value \"two\" for -test.cpu\n");
  // The value is printed quoted with its own quotes escaped, so they cannot be mistaken for the
  // outer ones.
  EXPECT_EQ(run({"-test.cpu=\"1\""}).err, "testing: invalid value \"\\\"1\\\"\" for -test.cpu\n");
}

TEST(Run, AFatalFailureEndsTheCheckAndTheNextStillRuns) {
  Result r = run({}, kFailingLex);
  EXPECT_EQ(r.status, 1);
  // The order proves that TestParse ran after the failure; the report cannot, as a pass is silent
  // without -test.v.
  EXPECT_EQ(ran, (std::vector<std::string>{"TestLex", "TestParse"}));
  EXPECT_EQ(withoutTimes(r.out),
            "--- FAIL: TestLex (T)\n"
            "\trunner_test.cpp:" +
                std::to_string(fatalLine) +
                ": Input: a.tuk\n"
                "\t\t\n"
                "\t\tBad: []int{57351, 0}\n"
                "FAIL\n");
  EXPECT_EQ(r.err, "");
}

TEST(Run, VerboseShowsFailuresAmongPasses) {
  // One failure in either pass is enough for a single FAIL at the very end, while TestParse still
  // gets its PASS line each time.
  Result r = run({"-test.v", "-test.count=2"}, kFailingLex);
  EXPECT_EQ(r.status, 1);
  std::string fail = "--- FAIL: TestLex (T)\n\trunner_test.cpp:" + std::to_string(fatalLine) +
                     ": Input: a.tuk\n\t\t\n\t\tBad: []int{57351, 0}\n";
  std::string once =
      "=== RUN   TestLex\n" + fail + "=== RUN   TestParse\n--- PASS: TestParse (T)\n";
  EXPECT_EQ(withoutTimes(r.out), once + once + "FAIL\n");
}

TEST(Run, RunsExamplesWithTheTableAndBenchmarksOnRequest) {
  // The example reuses fakeParse and the benchmark fakeLex, so they are noted as TestParse and
  // TestLex. The third entry of each pass is therefore the example, and the benchmark adds none
  // until it is requested.
  const Check examples[] = {{"ExampleParse", fakeParse}};
  const Check benchmarks[] = {{"BenchmarkLex", fakeLex}};
  Suite suite{checks::matchString, kPassing, benchmarks, examples};
  const char* plain[] = {"tuk-checks", "-test.count=2"};
  std::ostringstream out, err;
  ran.clear();
  EXPECT_EQ(runner::Run(suite, plain, out, err), 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"TestLex", "TestParse", "TestParse", "TestLex",
                                           "TestParse", "TestParse"}));

  // The pattern Nothing leaves out tests and examples alike, so the single TestLex noted here can
  // come only from the benchmark.
  const char* bench[] = {"tuk-checks", "-test.run=Nothing", "-test.bench=Lex"};
  ran.clear();
  EXPECT_EQ(runner::Run(suite, bench, out, err), 0);
  EXPECT_EQ(ran, std::vector<std::string>{"TestLex"});
}

TEST(Run, RefusesAWrongCommandLineWithStatus2) {
  for (std::vector<const char*> options :
       {std::vector<const char*>{"-foo"}, {"-test.count=x"}, {"-test.run"}, {"Lex"}}) {
    Result r = run(options);
    // Status 2 sets a wrong command line apart from an invalid pattern or cpu entry, which give 1.
    EXPECT_EQ(r.status, 2) << options[0];
    EXPECT_EQ(r.out, "") << options[0];
    EXPECT_NE(r.err.find("usage: tuk-checks [options]\n"), std::string::npos) << options[0];
    EXPECT_TRUE(ran.empty()) << options[0];
  }
  // The explanation has to come before the usage text.
  EXPECT_EQ(run({"-foo"}).err.rfind("flag provided but not defined: -foo\nusage:", 0), 0u);
}

TEST(Run, PrintsUsageOnRequest) {
  Result r = run({"-h"});
  EXPECT_EQ(r.status, 0);
  // Even when asked for, the usage text goes to err, so out carries nothing but reports.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("usage: tuk-checks [options]\n", 0), 0u);
  EXPECT_TRUE(ran.empty());
}

TEST(Run, FinishesWithinATimeLimit) {
  // With 1m the test ends at once only because the watchdog is woken when the run is over. The
  // second limit is the largest duration, which would overflow if added to the current time; zero
  // and a negative limit set no watch.
  for (const char* limit : {"-test.timeout=1m", "-test.timeout=2562047h47m16.854775807s",
                            "-test.timeout=0", "-test.timeout=-1s"}) {
    Result r = run({limit});
    EXPECT_EQ(r.status, 0) << limit;
    EXPECT_EQ(r.out, "PASS\n") << limit;
  }
}

TEST(RunDeathTest, AbortsWhenTheTimeLimitPasses) {
  // In this style the child starts the test program afresh instead of continuing a fork of a
  // process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto runSleepy = [](const char* limit) {
    const char* args[] = {"tuk-checks", "-test.timeout", limit};
    // EXPECT_EXIT matches what the child writes to its standard error, so the real std::cerr is
    // passed and not a string stream.
    runner::Run(Suite{checks::matchString, kSleepy, {}, {}}, args, std::cout, std::cerr);
  };
  EXPECT_EXIT(runSleepy("200ms"), testing::ExitedWithCode(2),
              "^panic: test timed out after 200ms\n$");
  // A fractional limit shows that the message prints the duration as formatDuration writes it.
  EXPECT_EXIT(runSleepy("1.5s"), testing::ExitedWithCode(2),
              "^panic: test timed out after 1.5s\n$");
}

}  // namespace
}  // namespace tuk::runner
