// Warnings: each remark at its exact place with its notes, the near misses that draw none, the
// order of the text; the examples, random and mangled texts, and deep or wide shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "small_stack.hpp"
#include "test_texts.hpp"
#include "tuk/format.hpp"
#include "tuk/parse.hpp"
#include "tuk/warnings.hpp"

namespace tuk {
namespace {

using test::readFile;
using test::repeat;

using namespace std::string_literals;

// A warning on one line, its place first and each note after a "|": "2:1 message | 1:1 note".
std::string describe(const Warning& w) {
  // The format is what every expected string below is written in, so changing it means rewriting
  // all the cases.
  std::string out = std::to_string(w.line) + ":" + std::to_string(w.column) + " " + w.message;
  for (const Error::Note& n : w.notes)
    out += " | " + std::to_string(n.line) + ":" + std::to_string(n.column) + " " + n.message;
  return out;
}

// The warnings on a text, described; the text must parse.
std::vector<std::string> warningsOf(std::string_view text) {
  // The tree must come from the same text that is handed to Warnings, since both are passed
  // together.
  const ParseResult parsed = Parse(text);
  if (parsed.err) {
    // ADD_FAILURE is used because the ASSERT macros need a function that returns void. It marks
    // the test as failed, so the empty result cannot pass for "no warnings" in a case that expects
    // none.
    ADD_FAILURE() << Quote(text) << " does not parse: " << parsed.err->message;
    return {};
  }
  std::vector<std::string> out;
  for (const Warning& w : Warnings(text, *parsed.root))
    out.push_back(describe(w));
  return out;
}

// An empty `warnings` means that the text must draw no remark at all. `text` is a std::string so
// that it can hold a code point 0.
struct WarningCase {
  const char* what;
  std::string text;
  std::vector<std::string> warnings;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter of
// a failing case; Quote keeps control characters and newlines readable.
void PrintTo(const WarningCase& c, std::ostream* os) {
  *os << c.what << ": " << Quote(c.text);
}

// The fixture has no state. Each INSTANTIATE_TEST_SUITE_P below feeds another group of cases to
// the one TEST_P.
class TextWarnings : public testing::TestWithParam<WarningCase> {};

TEST_P(TextWarnings, GiveExactlyTheseWarnings) {
  // Whole vectors are compared, so a missing, an extra or a misplaced warning fails alike.
  EXPECT_EQ(warningsOf(GetParam().text), GetParam().warnings);
}

// The quoted key or marker goes in front of these two texts and the note after them. As
// std::string objects they can be joined to literals with `+`.
const std::string kTwice = " is given more than once in this body";
const std::string kNotEnd = " does not end the heredoc: an end marker must start its line";

// The remark points at the first digit, past any sign, and gives the decimal value: 0755 is 7*64 +
// 5*8 + 5 = 493. In `1e010` the exponent's digits start at column 7. A number with a fraction,
// such as 00.5, draws none in spite of its leading zeros. The `s` suffix keeps the code point 0
// and what follows it, where a plain literal would be cut off.
INSTANTIATE_TEST_SUITE_P(
    WarnOctal, TextWarnings,
    testing::Values(
        WarningCase{"a file mode", "mode = 0755", {"1:8 0755 is octal: 493"}},
        WarningCase{"two zeros", "a = 00", {"1:5 00 is octal: 0"}},
        WarningCase{"after minus signs, at the digits", "a = - -017", {"1:8 017 is octal: 15"}},
        WarningCase{"the digits of an exponent",
                    "a = 1e010\nb = 2E+07",
                    {"1:7 010 is octal: 8", "2:8 07 is octal: 7"}},
        WarningCase{"list elements and a code point of two bytes before",
                    "é = [01, 2, 0017]",
                    {"1:6 01 is octal: 1", "1:13 0017 is octal: 15"}},
        WarningCase{"a number that a code point 0 ends", "a = 012\0"s, {"1:5 012 is octal: 10"}},
        WarningCase{"none for one zero, decimals and floats",
                    "a = 0\nb = 0.5\nc = 00.5\nd = 10\ne = 100\nf = 0.\ng = 1e0\nh = 01.5e3",
                    {}},
        WarningCase{"none in strings, comments, heredocs and keys",
                    "a = \"0755\" # 0755\n/* 07 */ b = <<E\n0755\nE\n\"07\" = 1",
                    {}}));

// A repeat is remarked on unless both entries are blocks, whether written `t { }` or `t = { }`; a
// block next to a scalar counts, in either order. In `a = 1 b = 2 a = 3 a = 4` the later keys
// stand at columns 13 and 19, and both refer to column 1. Long keys are cut at 64 bytes without
// splitting a code point: after 63 letters a two-byte é would end at byte 65, so only the 63 are
// shown.
INSTANTIATE_TEST_SUITE_P(
    WarnRepeatedKeys, TextWarnings,
    testing::Values(
        WarningCase{"a value given twice",
                    "a = 1\na = 2",
                    {"2:1 \"a\"" + kTwice + " | 1:1 first given here"}},
        WarningCase{"three times, each referring to the first",
                    "a = 1 b = 2 a = 3 a = 4",
                    {"1:13 \"a\"" + kTwice + " | 1:1 first given here",
                     "1:19 \"a\"" + kTwice + " | 1:1 first given here"}},
        WarningCase{"in a nested body",
                    "outer {\n  x = 1\n  x = [2]\n}",
                    {"3:3 \"x\"" + kTwice + " | 2:3 first given here"}},
        WarningCase{"a block and a scalar",
                    "s { }\ns = 1",
                    {"2:1 \"s\"" + kTwice + " | 1:1 first given here"}},
        WarningCase{"a scalar and then a block",
                    "s = 1\ns { a = 1 }",
                    {"2:1 \"s\"" + kTwice + " | 1:1 first given here"}},
        WarningCase{"a section header and a scalar",
                    "service \"web\" { }\nservice = 1",
                    {"2:1 \"service\"" + kTwice + " | 1:1 first given here"}},
        WarningCase{"none for a repeated block, in any of its forms",
                    "s { }\ns { }\nt = { a = 1 }\nt { a = 2 }\nservice \"web\" { port = 1 }\n"
                    "service \"web\" { port = 2 }",
                    {}},
        WarningCase{"none for one key in different bodies", "x { a = 1 }\ny { a = 2 }\na = 3", {}},
        WarningCase{"a quoted key with a newline, shown escaped",
                    "\"a\\nb\" = 1\n\"a\\nb\" = 2",
                    {"2:1 \"a\\nb\"" + kTwice + " | 1:1 first given here"}},
        WarningCase{
            "a long key, cut",
            std::string(70, 'k') + " = 1\n" + std::string(70, 'k') + " = 2",
            {"2:1 \"" + std::string(64, 'k') + "...\"" + kTwice + " | 1:1 first given here"}},
        WarningCase{
            "a long key cut before a code point that would not fit",
            std::string(63, 'k') + "éé = 1\n" + std::string(63, 'k') + "éé = 2",
            {"2:1 \"" + std::string(63, 'k') + "...\"" + kTwice + " | 1:1 first given here"}}));

INSTANTIATE_TEST_SUITE_P(
    WarnCaseOfKeys, TextWarnings,
    testing::Values(
        WarningCase{
            "two keys, the later one named first",
            "Name = 1\nname = 2",
            {"2:1 \"name\" differs only in case from \"Name\" | 1:1 \"Name\" is given here"}},
        WarningCase{"at the later key's first node; its own repeat is the other warning",
                    "name = 1\nNAME = 2\nName = 3\nNAME = 4",
                    {"2:1 \"NAME\" differs only in case from \"name\" | 1:1 \"name\" is given here",
                     "3:1 \"Name\" differs only in case from \"name\" | 1:1 \"name\" is given here",
                     "4:1 \"NAME\"" + kTwice + " | 2:1 first given here"}},
        WarningCase{"blocks too",
                    "s { }\nS { }",
                    {"2:1 \"S\" differs only in case from \"s\" | 1:1 \"s\" is given here"}},
        WarningCase{
            "beyond ASCII: the Kelvin sign folds to k, and Ä to ä",
            "\u212A = 1\nk = 2\nÄb = 3\näB = 4",
            {"2:1 \"k\" differs only in case from \"\u212A\" | 1:1 \"\u212A\" is given here",
             "4:1 \"äB\" differs only in case from \"Äb\" | 3:1 \"Äb\" is given here"}},
        WarningCase{"none in different bodies", "a { Name = 1 }\nb { name = 2 }\nNAME = 3", {}},
        WarningCase{"none for keys that only look alike", "a = 1\nà = 2\nss = 3\nß = 4", {}}));

// A line is remarked on when it holds nothing but the marker and blanks around it, with at least
// one blank in front. The place is that of the marker and not of the line's start, and a tab
// counts as one column, so `\t EOF` gives column 3. Blanks after the marker on the opening line
// belong to it: with `<<EOF ` a bare `EOF` line neither ends the heredoc nor draws a remark. The
// note points at the `<<`.
INSTANTIATE_TEST_SUITE_P(
    WarnHeredocMarkers, TextWarnings,
    testing::Values(WarningCase{"an indented marker",
                                "t = <<EOF\nline\n  EOF\nEOF\n",
                                {"3:3 \"EOF\"" + kNotEnd + " | 1:5 the heredoc starts here"}},
                    WarningCase{"tabs before, blanks and a carriage return after",
                                "t = <<EOF\n\t EOF \t\r\nEOF",
                                {"2:3 \"EOF\"" + kNotEnd + " | 1:5 the heredoc starts here"}},
                    WarningCase{"every such line",
                                "a {\n  t = <<END\n  END\n    END\nEND\n}",
                                {"3:3 \"END\"" + kNotEnd + " | 2:7 the heredoc starts here",
                                 "4:5 \"END\"" + kNotEnd + " | 2:7 the heredoc starts here"}},
                    WarningCase{"none for a marker within a longer line",
                                "t = <<EOF\n  EOF is the marker\n  the EOF\n  EOFS\nEOF\n",
                                {}},
                    WarningCase{
                        "none for a line that starts with the marker but not the blanks after it",
                        "t = <<EOF \nEOF\nEOF \n",
                        {}},
                    WarningCase{"none after the heredoc's end", "t = <<EOF\nx\nEOF\n  u = 1", {}},
                    WarningCase{"code points of several bytes before, and in the marker",
                                "ключ = <<É\n  É\nÉ\n",
                                {"2:3 \"É\"" + kNotEnd + " | 1:8 the heredoc starts here"}},
                    WarningCase{"a marker written with blanks after it, quoted without them",
                                "t = <<EOF \t\n EOF\nEOF \t\n",
                                {"2:2 \"EOF\"" + kNotEnd + " | 1:5 the heredoc starts here"}},
                    WarningCase{"a heredoc key, and one in a list",
                                "<<K\n K\nK\n= [<<L\n\tL\nL\n]",
                                {"2:2 \"K\"" + kNotEnd + " | 1:1 the heredoc starts here",
                                 "5:2 \"L\"" + kNotEnd + " | 4:4 the heredoc starts here"}}));

// Texts that draw several kinds of warning at once. The order follows the place of each warning,
// not that of its note. Columns count code points, with an invalid byte counting as one: in the
// text with \xff\xfe the two bytes take columns 6 and 7, which puts 05 at column 14.
INSTANTIATE_TEST_SUITE_P(
    WarnWholeTexts, TextWarnings,
    testing::Values(
        WarningCase{"in the order of the text, whatever finds them",
                    "a = 07\nb { c = 1\n c = 2 }\nB = <<E\n  E\nE\n",
                    {"1:5 07 is octal: 7", "3:2 \"c\"" + kTwice + " | 2:5 first given here",
                     "4:1 \"B\" differs only in case from \"b\" | 2:1 \"b\" is given here",
                     "5:3 \"E\"" + kNotEnd + " | 4:5 the heredoc starts here"}},
        WarningCase{
            "lines ended with CRLF",
            "a = 1\r\nt = <<EOF\r\n  EOF\r\nEOF\r\nb = 07\r\nA = 2\r\n",
            {"3:3 \"EOF\"" + kNotEnd + " | 2:5 the heredoc starts here", "5:5 07 is octal: 7",
             "6:1 \"A\" differs only in case from \"a\" | 1:1 \"a\" is given here"}},
        WarningCase{"a byte that is not UTF-8 counts one column",
                    "s = \"\xff\xfe\" n = 05\ns = 1",
                    {"1:14 05 is octal: 5", "2:1 \"s\"" + kTwice + " | 1:1 first given here"}},
        WarningCase{"nothing after a code point 0 that ends the text", "a = 1\n\0a = 07"s, {}},
        WarningCase{"none in an empty text", "", {}}));

TEST(WarnExamples, GiveNone) {
  const std::filesystem::path examples = std::filesystem::path(TUK_SOURCE_DIR) / "examples";
  // Counts the files looked at, so that a folder without examples fails instead of passing with
  // nothing checked.
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() != ".tuk") continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(warningsOf(readFile(entry.path())), std::vector<std::string>{});
    ++read;
  }
  EXPECT_GT(read, 0);
}

// A walk that called itself for each level would need stack in proportion to the depth, so parsing
// and finding warnings both run inside onASmallStack.
TEST(WarnShapes, DeepBodiesNeedNoDeepStack) {
  constexpr std::size_t kDepth = 100'000;
  const std::string line = std::to_string(kDepth + 2);
  // The expected places are computed from the depth. Each `a {` takes a line, so the repeated key
  // is on line kDepth + 2. A header of `a ` pairs fills 2 * kDepth columns, then come `{` and a
  // blank, so K is at 2 * kDepth + 3. Each `a = {` is five columns wide, which puts the first x at
  // 5 * kDepth + 1 and the second six further on.
  const struct {
    const char* shape;
    std::string text;
    std::vector<std::string> warnings;
  } cases[] = {
      {"nested blocks, a key repeated at the innermost",
       repeat("a {\n", kDepth) + "k = 1\nk = 02\n" + repeat("}", kDepth),
       {std::to_string(kDepth + 2) + ":1 \"k\"" + kTwice + " | " + std::to_string(kDepth + 1) +
            ":1 first given here",
        std::to_string(kDepth + 2) + ":5 02 is octal: 2"}},
      {"one section header",
       repeat("a ", kDepth) + "{ K = 1\nk = 2 }",
       {"2:1 \"k\" differs only in case from \"K\" | 1:" + std::to_string(2 * kDepth + 3) +
        " \"K\" is given here"}},
      {"assigned bodies on one line",
       repeat("a = {", kDepth) + "x = 1 x = 2" + repeat("}", kDepth),
       {"1:" + std::to_string(5 * kDepth + 7) + " \"x\"" + kTwice +
        " | 1:" + std::to_string(5 * kDepth + 1) + " first given here"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    // Both results are declared outside the lambda so that they outlive it and can be checked
    // afterwards. An ASSERT inside would leave only the lambda, so a failed parse is merely
    // skipped there and reported below.
    ParseResult parsed;
    std::vector<Warning> found;
    onASmallStack([&] {
      parsed = Parse(c.text);
      if (!parsed.err) found = Warnings(c.text, *parsed.root);
    });
    ASSERT_FALSE(parsed.err) << parsed.err->message;
    std::vector<std::string> described;
    for (const Warning& w : found)
      described.push_back(describe(w));
    EXPECT_EQ(described, c.warnings);
  }
}

TEST(WarnShapes, ManyKeysInOneBodyAndOneLongLine) {
  // 200,000 distinct keys on one line, then one that folds to the first: a comparison of every
  // pair of keys, or a reading of the line per token, would not finish.
  constexpr int kKeys = 200'000;
  std::string text;
  for (int i = 0; i < kKeys; ++i)
    text += "key" + std::to_string(i) + " = 1 ";
  // The text so far is one line of ASCII, so its size is the number of columns used, and the next
  // key starts one further on. In `KEY0 = 00` the number begins seven columns after the key.
  const std::size_t column = text.size() + 1;
  text += "KEY0 = 00";
  EXPECT_EQ(warningsOf(text),
            (std::vector<std::string>{
                "1:" + std::to_string(column) +
                    " \"KEY0\" differs only in case from \"key0\" | 1:1 \"key0\" is given here",
                "1:" + std::to_string(column + 7) + " 00 is octal: 0"}));
}

// Texts made from the bundled examples by random changes of a few bytes, of which those that
// still parse get warnings that point inside the text, in order; run under the sanitizers, this
// is where a reading past a token or a heredoc would show.
TEST(WarnShapes, MangledExamplesPointInsideTheText) {
  std::vector<std::string> sources;
  const std::filesystem::path examples = std::filesystem::path(TUK_SOURCE_DIR) / "examples";
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() == ".tuk") sources.push_back(readFile(entry.path()));
  }
  // Needed before the loop, which takes a random number modulo the count of sources.
  ASSERT_FALSE(sources.empty());
  // The bytes are chosen to hit the places that warnings look at: zeros, heredoc openers, blanks,
  // braces and quotes. '0' and '<' are listed twice and so come up twice as often. \xc3 and \xa9
  // form é only when they land side by side in that order; otherwise they leave broken UTF-8.
  static constexpr char kBytes[] = {'0', '0', '7',  ' ',    '\t',   '\n',   '\r',
                                    '<', '<', 'E',  'X',    'x',    '{',    '}',
                                    '=', '"', '\0', '\xc3', '\xa9', '\xff', '#'};
  // The seed is fixed, so a run does not depend on the time or the machine's entropy.
  std::mt19937 random(7);
  int parsed = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string text = sources[random() % sources.size()];
    // One to four bytes are overwritten, never inserted, so the text keeps its length.
    for (int n = 1 + int(random() % 4); n > 0; --n)
      text[random() % text.size()] = kBytes[random() % sizeof kBytes];
    const ParseResult r = Parse(text);
    // A text that no longer parses has no tree to give to Warnings, so it is passed over and not
    // counted.
    if (r.err) continue;
    ++parsed;
    // The part after the last newline counts as a line even when it is empty, hence the one added.
    const std::int64_t lines = std::int64_t(std::count(text.begin(), text.end(), '\n')) + 1;
    const std::vector<Warning> found = Warnings(text, *r.root);
    for (std::size_t k = 0; k < found.size(); ++k) {
      const Warning& w = found[k];
      EXPECT_TRUE(w.line >= 1 && w.line <= lines && w.column >= 1) << describe(w);
      if (k > 0) {
        const Warning& before = found[k - 1];
        // Two warnings may share a place, so equal columns are accepted.
        EXPECT_TRUE(before.line < w.line || (before.line == w.line && before.column <= w.column))
            << describe(before) << " before " << describe(w);
      }
    }
    // EXPECT does not stop the test; leaving at the first bad text keeps the output to a single
    // example.
    if (HasFailure()) return;
  }
  // Guards against a run in which nearly every text is rejected and the checks above hardly take
  // place.
  EXPECT_GT(parsed, 1000);
}

}  // namespace
}  // namespace tuk
