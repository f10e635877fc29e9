// Runs the built tuk-checks as a user does: in a folder that holds test-fixtures/.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "process.hpp"
#include "std_regex.hpp"

namespace tuk::checks {
namespace {

namespace fs = std::filesystem;

// Set by the build. where() reads the check sources from this folder and fresh() copies its
// test-fixtures.
const fs::path kChecksDir = TUK_CHECKS_DIR;

// Running times vary; the report shows them as (0.00s), which the tests write as (T).
std::string withoutTimes(const std::string& report) {
  // Needs exactly two digits after the point, so a time printed with other precision stays in the
  // report and fails the comparison.
  static const std::regex time(R"(\(\d+\.\d\ds\))");
  return std::regex_replace(report, time, "(T)");
}

// The line of the first statement in source that holds needle, as a report names it.
std::string where(const std::string& source, const std::string& needle) {
  // Looking the line up at run time lets the check sources grow or shrink without edits to the
  // expected reports. The first hit counts, so needle must not occur earlier in the file, not even
  // in a comment.
  std::ifstream in(kChecksDir / source);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.find(needle) != std::string::npos) return source + ":" + std::to_string(n) + ": ";
  }
  // The ASSERT macros need a function that returns void, so the failure is recorded here and an
  // empty prefix goes back to the caller.
  ADD_FAILURE() << needle << " not found in " << source;
  return "";
}

// A scratch folder with a copy of the shipped fixtures, for the test to break.
class ChecksExe : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string of its own; the
    // finished name is then read back from it.
    std::string pattern = (fs::temp_directory_path() / "tuk-checks-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fresh();
  }
  void TearDown() override { fs::remove_all(root_); }

  // Puts back a copy of the shipped fixtures.
  void fresh() {
    // Removing the whole folder also drops files that an earlier case added. The captured stdout
    // and stderr lie in root_ itself and are not touched.
    fs::remove_all(root_ / "work");
    fs::create_directories(root_ / "work");
    // Without the recursive option only the files directly in test-fixtures are copied, not the
    // contents of subfolders.
    fs::copy(kChecksDir / "test-fixtures", root_ / "work" / "test-fixtures");
  }
  void write(const std::string& fixture, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next run starts.
    std::ofstream(root_ / "work" / "test-fixtures" / fixture, std::ios::binary) << text;
  }
  void remove(const std::string& fixture) {
    // remove returns false for a file that does not exist, so a misspelt fixture name fails here
    // and not later as a puzzling report.
    ASSERT_TRUE(fs::remove(root_ / "work" / "test-fixtures" / fixture));
  }
  // An empty dir stands for the scratch copy in work.
  ProcessResult run(const std::vector<std::string>& args = {}, fs::path dir = {}) {
    return runProcess(TUK_CHECKS_EXE, args, dir.empty() ? root_ / "work" : dir, root_);
  }

  fs::path root_;
};

TEST_F(ChecksExe, PassesOverTheShippedFixtures) {
  // Runs in the shipped folder itself, so this test alone covers the real fixtures and not their
  // copy.
  ProcessResult r = run({}, kChecksDir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "PASS\n");
  EXPECT_EQ(r.err, "");

  r = run({"-test.v", "-test.count", "2"}, kChecksDir);
  std::string once =
      "=== RUN   TestLex\n--- PASS: TestLex (T)\n"
      "=== RUN   TestParse\n--- PASS: TestParse (T)\n";
  EXPECT_EQ(withoutTimes(r.out), once + once + "PASS\n");
  EXPECT_EQ(r.status, 0);
}

// The message is compared only up to the colon, since what follows is the regex library's own
// wording.
TEST_F(ChecksExe, RefusesAnInvalidPattern) {
  ProcessResult r = run({"-test.run=("});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("testing: invalid regexp for -test.run: ", 0), 0u) << r.err;
}

TEST_F(ChecksExe, AFailingLexerCheckStillRunsTheParserCheck) {
  // This text lexes to 57351, 57352, 57348, 0 where the check wants 57354 in third place, so just
  // one code differs.
  write("comment.tuk", "name = 1\n");
  ProcessResult r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(withoutTimes(r.out), "--- FAIL: TestLex (T)\n\t" + where("lex_check.cpp", "Bad: %#v") +
                                     "Input: comment.tuk\n"
                                     "\t\t\n"
                                     "\t\tBad: []int{57351, 57352, 57348, 0}\n"
                                     "\t\t\n"
                                     "\t\tExpected: []int{57351, 57352, 57354, 0}\n"
                                     "FAIL\n");
  EXPECT_EQ(r.err, "");

  // Without -test.v a pass prints nothing, so the first report cannot show TestParse. This run
  // selects it by name and makes its pass visible over the same changed fixture.
  r = run({"-test.v", "-test.run=Parse"});
  EXPECT_EQ(withoutTimes(r.out), "=== RUN   TestParse\n--- PASS: TestParse (T)\nPASS\n");
}

// Both checks open this file, so one removal must give two failures, each with the line of its own
// check source.
TEST_F(ChecksExe, AMissingFixtureIsNamedByBothChecks) {
  remove("multiple.tuk");
  ProcessResult r = run();
  EXPECT_EQ(r.status, 1);
  std::string err = "err: open test-fixtures/multiple.tuk: no such file or directory\n";
  EXPECT_EQ(withoutTimes(r.out), "--- FAIL: TestLex (T)\n\t" + where("lex_check.cpp", "err: %s") +
                                     err + "--- FAIL: TestParse (T)\n\t" +
                                     where("parse_check.cpp", "err: %s") + err + "FAIL\n");
}

TEST_F(ChecksExe, ReportsEachKindOfMismatch) {
  std::string fiveHundred;
  for (int i = 0; i < 500; ++i)
    fiveHundred += "a ";
  std::string codes;
  for (int i = 0; i < 500; ++i)
    codes += "57351, ";
  // statement is a piece of the source line that reports the failure, format verbs included, for
  // where() to find; message is the text after formatting.
  const struct {
    std::string fixture, text, check, source, statement, message;
  } cases[] = {
      // 500 codes and the final 0 still reach the comparison; one more code is cut off.
      {"list.tuk", fiveHundred, "TestLex", "lex_check.cpp", "Bad: %#v",
       "Input: list.tuk\n\t\t\n\t\tBad: []int{" + codes +
           "0}\n\t\t\n\t\tExpected: []int{57351, 57352, 57358, 57348, 57349, 57348, 57349, "
           "57354, 57349, 57346, 57359, 0}\n"},
      {"list.tuk", fiveHundred + "a", "TestLex", "lex_check.cpp", "Exausted",
       "Input:list.tuk\n\t\t\n\t\tExausted.\n"},
      {"assign_colon.tuk", "name = 1\n", "TestParse", "parse_check.cpp", "Error: %s",
       "Input: assign_colon.tuk\n\t\t\n\t\tError: %!s(<nil>)\n"},
      {"empty.tuk", "=", "TestParse", "parse_check.cpp", "Error: %s",
       "Input: empty.tuk\n\t\t\n\t\tError: Line 1, column 1: syntax error\n"},
  };
  for (const auto& c : cases) {
    // Each case must start from intact fixtures. If the long list.tuk of the second case stayed,
    // TestLex would fail as well in the assign_colon.tuk case, and the report would hold two
    // failures where one is expected.
    fresh();
    write(c.fixture, c.text);
    ProcessResult r = run();
    EXPECT_EQ(r.status, 1) << c.statement;
    EXPECT_EQ(withoutTimes(r.out), "--- FAIL: " + c.check + " (T)\n\t" +
                                       where(c.source, c.statement) + c.message + "FAIL\n");
  }
}

}  // namespace
}  // namespace tuk::checks
