// Format: the standard layout, rule by rule; errors; and on every example, fixture and input,
// on random texts and on deep shapes, the promises: the same tree, the same comments in order,
// a text that formats to itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "fmt/comment.hpp"
#include "small_stack.hpp"
#include "test_texts.hpp"
#include "tuk/fmt.hpp"
#include "tuk/format.hpp"
#include "tuk/parse.hpp"

namespace tuk {
namespace {

using test::readFile;
using test::repeat;

using namespace std::string_literals;

// One rule as a row: an input and the exact layout expected of it. The suites below share one test
// body, so a new rule needs only a new row.
struct LayoutCase {
  const char* rule;
  std::string text;
  std::string formatted;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing case would be shown as a dump of its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.rule << ": " << Quote(c.text);
}

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, FormatsAsTheRuleSays) {
  const FormatResult r = Format(GetParam().text);
  ASSERT_FALSE(r.err) << r.err->message;
  EXPECT_EQ(r.text, GetParam().formatted);
  // Formats the result once more, so each row also checks that its expected layout is a fixed
  // point.
  const FormatResult again = Format(r.text);
  ASSERT_FALSE(again.err) << again.err->message;
  EXPECT_EQ(again.text, r.text) << "formatting the layout again changed it";
}

// An entry ends where its value or body ends, so "} } e=true" on one line becomes three lines. The
// words of a header are joined with single spaces even when written over two lines, and an empty
// body closes up to {}, with or without a newline inside. White space alone gives an empty text,
// not a single newline.
INSTANTIATE_TEST_SUITE_P(
    Entries, Layout,
    testing::Values(
        LayoutCase{"an entry a line, two spaces a level",
                   "a {\n b = 1\n c {\n d = \"x\" } } e=true",
                   "a {\n  b = 1\n  c {\n    d = \"x\"\n  }\n}\ne = true\n"},
        LayoutCase{"tabs and odd indentation", "\t\ta = 1\n      b {\n\tc = null\n }\n",
                   "a = 1\nb {\n  c = null\n}\n"},
        LayoutCase{"headers and body forms kept", "service  \"web\"\n\"x\" { }\na = { }\nb {\n}\n",
                   "service \"web\" \"x\" {}\na = {}\nb {}\n"},
        LayoutCase{"an assigned body over lines", "a = { b = 1\n}", "a = {\n  b = 1\n}\n"},
        LayoutCase{"nothing to lay out", " \r\n\n\t", ""},
        LayoutCase{"one newline at the end", "a = 1", "a = 1\n"}));

// Keys are padded to the widest of their run, quotes included: beside long_key, 8 columns, "q"
// takes 3 and gets 5 extra spaces. é is one code point, so it pads like a single letter despite
// its two bytes. A key of 40 columns still counts and one of 41 does not; the quoted key in the
// last row is 42 wide with its quotes, so a lines up with bb alone, even across the wide line
// between them.
INSTANTIATE_TEST_SUITE_P(
    Alignment, Layout,
    testing::Values(
        LayoutCase{
            "consecutive one-line assignments",
            "a = 1\nlong_key = [1, 2]\n\"q\" = {}\nb = 2 # end of line\n",
            "a        = 1\nlong_key = [1, 2]\n\"q\"      = {}\nb        = 2 # end of line\n"},
        LayoutCase{
            "a blank line, a comment line and a section end a block",
            "a = 1\nbb = 2\n\nccc = 3\nd = 4\n# note\neeeee = 5\nf = 6\ns {}\nggg = 7\nh = 8\n",
            "a  = 1\nbb = 2\n\nccc = 3\nd   = 4\n# note\neeeee = 5\nf     = 6\ns {}\n"
            "ggg = 7\nh   = 8\n"},
        LayoutCase{"an assignment over several lines takes part with its first line, and ends it",
                   "a = 1\ntext = <<E\nx\nE\nbb = 2\nc = {\nd = 1 }\neee = 3\nf # c\n= 4\ngg = 5\n",
                   "a    = 1\ntext = <<E\nx\nE\nbb = 2\nc  = {\n  d = 1\n}\neee = 3\nf # c\n  = 4\n"
                   "gg = 5\n"},
        LayoutCase{"a body kept on one line takes part", "a = 1\nbb = { c = 2 }\nd = 3\n",
                   "a  = 1\nbb = { c = 2 }\nd  = 3\n"},
        LayoutCase{"keys measured in code points", "é = 1\nab = 2\n", "é  = 1\nab = 2\n"},
        LayoutCase{"keys of up to 40 columns line up", "a = 1\n" + std::string(40, 'k') + " = 2\n",
                   "a" + std::string(40, ' ') + "= 1\n" + std::string(40, 'k') + " = 2\n"},
        LayoutCase{"a wider key does not, and the others line up without it",
                   "a = 1\n" + std::string(41, 'k') + " = 2\nbb = 3\n\"" + std::string(40, 'q') +
                       "\" = 4\n",
                   "a  = 1\n" + std::string(41, 'k') + " = 2\nbb = 3\n\"" + std::string(40, 'q') +
                       "\" = 4\n"}));

// A body written on one line that holds only assignments of scalars and lists stays on one line,
// when it fits in 100 columns and holds no comment.
INSTANTIATE_TEST_SUITE_P(
    OneLineBodies, Layout,
    testing::Values(
        LayoutCase{
            "kept, with one space inside the braces and around each =",
            "health {path=\"/healthz\"   every =  - 5 }\nb   = {x=1e 3 y=[1,2,] z = null}\n",
            "health { path = \"/healthz\" every = -5 }\nb = { x = 1e3 y = [1, 2] z = null }\n"},
        LayoutCase{"empty ones stay {}", "a { }\nb = {\n}\n", "a {}\nb = {}\n"},
        LayoutCase{"one that just fits in 100 columns, after its indentation and header",
                   "s {\n  k \"x\" { v = \"" + std::string(82, 'v') + "\" }\n}\n",
                   "s {\n  k \"x\" { v = \"" + std::string(82, 'v') + "\" }\n}\n"},
        LayoutCase{"one too wide for it split",
                   "s {\n  k \"x\" { v = \"" + std::string(83, 'v') + "\" }\n}\n",
                   "s {\n  k \"x\" {\n    v = \"" + std::string(83, 'v') + "\"\n  }\n}\n"},
        LayoutCase{"one with a nested body split, the inner one kept",
                   "a { b = 1 c { d = \"x\" } e = {} }",
                   "a {\n  b = 1\n  c { d = \"x\" }\n  e = {}\n}\n"},
        LayoutCase{"one with a comment inside split",
                   "a { b = 1 /* why */ }\nc = { # note\n d = 2 }",
                   "a {\n  b = 1 /* why */\n}\nc = { # note\n  d = 2\n}\n"},
        LayoutCase{"one written over lines split", "a { b = 1\n c = 2 }\nd { e = <<E\nx\nE\n}",
                   "a {\n  b = 1\n  c = 2\n}\nd {\n  e = <<E\nx\nE\n}\n"},
        LayoutCase{"a header over lines joined in front of it", "a\n\"b\" { c = 1 } # end",
                   "a \"b\" { c = 1 } # end\n"}));

// End-of-line comments of consecutive lines in one body or one list line up one space after the
// widest of those lines.
INSTANTIATE_TEST_SUITE_P(
    EndComments, Layout,
    testing::Values(
        LayoutCase{
            "lined up in a run of lines",
            "port = 8080 # public\nhost = \"0.0.0.0\"   # all\ntls { cert = \"c\" } /* x */ # y\n",
            "port = 8080        # public\nhost = \"0.0.0.0\"   # all\n"
            "tls { cert = \"c\" } /* x */ # y\n"},
        LayoutCase{
            "a blank line, a line without one and a comment line end a run",
            "a = 1 # a\n\nbbb = 2 # b\nc = 3333 # c\nd = 4\neeee = 5 # e\n# own\nf = 6 # f\n",
            "a = 1 # a\n\nbbb  = 2    # b\nc    = 3333 # c\nd    = 4\neeee = 5 # e\n# own\n"
            "f = 6 # f\n"},
        LayoutCase{
            "a body's lines apart from those around it, its first line with those before",
            "a = 1 # a\nbb { # open\n  c = 1 # c\n  dddd = 2 # d\n} # close\ne = 5 # e\n",
            "a = 1 # a\nbb {  # open\n  c    = 1 # c\n  dddd = 2 # d\n} # close\ne = 5 # e\n"},
        LayoutCase{
            "in a list over several lines",
            "l = [ # ports\n  80, # http\n  8443 # https\n  , 2 /* two */, 3,\n]",
            "l = [ # ports\n  80,  # http\n  8443 # https\n    ,\n  2 /* two */,\n  3,\n]\n"},
        LayoutCase{"a comment over several lines does not line up",
                   "a = 1 # a\nbbb = 22222 /* b\n*/\nc = 3 # c\n",
                   "a   = 1 # a\nbbb = 22222 /* b\n*/\nc   = 3 # c\n"},
        LayoutCase{"a line over 100 columns does not count",
                   "a = 1 # a\nb = \"" + std::string(100, 'x') + "\" # b\nc = 2 # c\n",
                   "a = 1 # a\nb = \"" + std::string(100, 'x') + "\" # b\nc = 2 # c\n"}));

// At most one blank line survives between entries or comment lines, and none at the start or end
// of the text or just inside a brace. A comment that stood apart from an entry therefore stays
// apart, and one directly above it stays attached.
INSTANTIATE_TEST_SUITE_P(
    BlankLines, Layout,
    testing::Values(LayoutCase{"several as one, none after { or before }",
                               "\n\na {\n\n\n  b = 1\n\n\n\n  c = 2\n\n}\n\n\n\nd = 3\n\n\n",
                               "a {\n  b = 1\n\n  c = 2\n}\n\nd = 3\n"},
                    LayoutCase{"around comment lines", "# a\n\n\n# b\nx = 1\n\n# c\n\n\ny = 2\n",
                               "# a\n\n# b\nx = 1\n\n# c\n\ny = 2\n"}));

// The list that just fits is 100 columns wide: 7 up to the bracket, 42 for each quoted string, 2
// for each of two separators, 4 for 1234 and 1 for the closing bracket. With 12345 it is 101 and
// splits. A split list puts a comma after its last element too, unless a comment ends the list.
// After a line comment, a comma still to come gets its own line, or it would become part of the
// comment.
INSTANTIATE_TEST_SUITE_P(
    Lists, Layout,
    testing::Values(
        LayoutCase{"short lists on one line, without a trailing comma",
                   "a = [1,2,]\nb = [\n  \"x\",\n  true\n]\nc = [ ]\nd = [-1, 1e3, null]",
                   "a = [1, 2]\nb = [\"x\", true]\nc = []\nd = [-1, 1e3, null]\n"},
        LayoutCase{
            "a list that does not fit in 100 columns",
            "key = [\"" + std::string(40, 'x') + "\", \"" + std::string(40, 'y') + "\", 12345]",
            "key = [\n  \"" + std::string(40, 'x') + "\",\n  \"" + std::string(40, 'y') +
                "\",\n  12345,\n]\n"},
        LayoutCase{
            "one that just fits",
            "key = [\"" + std::string(40, 'x') + "\", \"" + std::string(40, 'y') + "\", 1234]",
            "key = [\"" + std::string(40, 'x') + "\", \"" + std::string(40, 'y') + "\", 1234]\n"},
        LayoutCase{"comments between elements, before or after their commas",
                   "a = [1, # one\n 2 /* two */, 3\n # three\n , 4 # four\n, 5]",
                   "a = [\n  1, # one\n  2 /* two */,\n  3\n  # three\n    ,\n  4 # four\n    ,\n"
                   "  5,\n]\n"},
        LayoutCase{"no comma before a comment that ends the list", "a = [1,\n 2 # two\n]",
                   "a = [\n  1,\n  2 # two\n]\n"},
        LayoutCase{"comments after [ and before ]",
                   "a = [ # open\n 1\n # close\n]\nb = [ # none\n]",
                   "a = [ # open\n  1\n  # close\n]\nb = [ # none\n]\n"}));

INSTANTIATE_TEST_SUITE_P(
    Comments, Layout,
    testing::Values(
        LayoutCase{"on the line of an entry, and on lines of their own",
                   "# head\na = 1 # one\n  // own\nb = 2 /* two */ /* more */\n",
                   "# head\na = 1 # one\n// own\nb = 2 /* two */ /* more */\n"},
        LayoutCase{"in bodies, empty or not, and at the end of the text",
                   "a { # brace\n x = 1\n   # last\n}\nb { /* in */ }\nc {\n # alone\n} # after\n"
                   "# end",
                   "a { # brace\n  x = 1\n  # last\n}\nb { /* in */\n}\nc {\n  # alone\n} # after\n"
                   "# end\n"},
        LayoutCase{"several on one line of their own", "/* a */ /* b */ x = 1",
                   "/* a */\n/* b */\nx = 1\n"},
        LayoutCase{"block comments keep their lines", "a {\n    /* one\n       two */\n b = 1 }",
                   "a {\n  /* one\n       two */\n  b = 1\n}\n"},
        LayoutCase{"white space at the end of a line comment", "a = 1 # one \t\r\n",
                   "a = 1 # one\n"},
        LayoutCase{"carriage returns before the newlines of a block comment",
                   "/* a\r\n b\r\r\n\r\n\r*/", "/* a\n b\n\n\r*/\n"},
        LayoutCase{"inside an entry", "a /* k */ = /* v */ 1\ns # h\n \"x\" { }\nm = - /* c */ 5",
                   "a /* k */ = /* v */ 1\ns # h\n  \"x\" {}\nm = - /* c */ 5\n"},
        LayoutCase{"between a number and its exponent", "a {\n  x = 1/*c*/e5\n  y = 2#c\ne-3\n}",
                   "a {\n  x = 1/*c*/e5\n  y = 2#c\ne-3\n}\n"}));

// The spelling of numbers is kept, down to 0755 and 1., and only blanks inside them go: 1e 5
// becomes 1e5 and - - 5 becomes --5. A heredoc's closing marker needs its line to itself, so the =
// after a heredoc key and the comma after a heredoc element move to an indented line below.
// Carriage returns inside heredocs and strings are data and stay.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Layout,
    testing::Values(
        LayoutCase{"numbers as written",
                   "a = 0755\nb = 1e3\nc = -0.0\nd = - - 5\ne = 1.\nf = 1E-5\ng = 1e 5\nh = 1.5e+3",
                   "a = 0755\nb = 1e3\nc = -0.0\nd = --5\ne = 1.\nf = 1E-5\ng = 1e5\nh = 1.5e+3\n"},
        LayoutCase{"strings as written", "\"k\\\"ey\" =   \"v\\\\ ${a {b}}\\n\"",
                   "\"k\\\"ey\" = \"v\\\\ ${a {b}}\\n\"\n"},
        LayoutCase{"heredocs as written, never re-indented",
                   "a {\n      s = <<EOF\n    keep\n\tthis  \nEOF\n      t = 1 }",
                   "a {\n  s = <<EOF\n    keep\n\tthis  \nEOF\n  t = 1\n}\n"},
        LayoutCase{"heredocs as keys and list elements", "<<K\nkey\nK\n= 1\nl = [<<A\nx\nA\n, 2]",
                   "<<K\nkey\nK\n  = 1\nl = [\n  <<A\nx\nA\n    ,\n  2,\n]\n"},
        LayoutCase{"carriage returns: white space, but data in heredocs",
                   "a = 1\r\n/* b\r\n */\r\ns = <<EOF\r\nline\r\nEOF\r\nx = \"\r\"\r\n",
                   "a = 1\n/* b\n */\ns = <<EOF\r\nline\r\nEOF\r\nx = \"\r\"\n"}));

TEST(Format, ErrorsOfTextsThatDoNotParse) {
  for (const std::string_view text : {"'x' = 1", "a = [1,]]", "a {", "a = \"open", "/* open"}) {
    // Parse runs beside Format so that no message has to be spelled out here: both must report the
    // same message and as many notes. The text must be empty, so that a failed format cannot pass
    // for a partial result.
    const ParseResult parsed = Parse(text);
    const FormatResult r = Format(text);
    ASSERT_TRUE(parsed.err) << text;
    ASSERT_TRUE(r.err) << text;
    EXPECT_EQ(r.err->message, parsed.err->message);
    EXPECT_EQ(r.err->notes.size(), parsed.err->notes.size());
    EXPECT_TRUE(r.text.empty());
  }
}

TEST(Format, RefusesATextThatHoldsACodePointZero) {
  // The s suffix keeps the bytes after a zero, where a plain literal would be cut short. Columns
  // count code points: é is two bytes, yet the zero after it is in column 2. In the second row
  // nine characters come first, hence column 10.
  const struct {
    std::string text;
    std::int64_t line, column;
  } cases[] = {
      {"a = 1\n\0b"s, 2, 1},      // ends the text, which parses without b
      {"a = 1 # c\0\n"s, 1, 10},  // ends a comment
      {"é\0 = 1\n"s, 1, 2},       // ends an identifier
  };
  for (const auto& c : cases) {
    // Parse takes these texts, so the error has to come from Format itself. Laying out only what
    // was parsed would drop what follows the zero, such as the b of the first row.
    ASSERT_FALSE(Parse(c.text).err) << Quote(c.text);
    const FormatResult r = Format(c.text);
    ASSERT_TRUE(r.err) << Quote(c.text);
    EXPECT_EQ(r.err->line, c.line);
    EXPECT_EQ(r.err->column, c.column);
    EXPECT_TRUE(r.err->message.starts_with("Line " + std::to_string(c.line) + ", column " +
                                           std::to_string(c.column) + ": "))
        << r.err->message;
  }
}

// The promises on one text that parses: the formatted text parses to the same tree, holds the
// same comments in the same order, ends with one newline (or is empty) and formats to itself.
void expectPromisesKept(std::string_view text, std::string_view origin) {
  // Adds the origin of the text to each failure below. The ASSERT macros return from this function
  // only, so a loop that calls it goes on to the next text unless it checks for failures itself.
  SCOPED_TRACE(origin);
  const ParseResult parsed = Parse(text);
  ASSERT_FALSE(parsed.err) << parsed.err->message;
  const FormatResult r = Format(text);
  ASSERT_FALSE(r.err) << r.err->message << "\n" << text;
  const ParseResult again = Parse(r.text);
  ASSERT_FALSE(again.err) << again.err->message << "\n" << r.text;
  EXPECT_EQ(again.root->GoString(), parsed.root->GoString()) << r.text;
  EXPECT_EQ(commentsOf(r.text), commentsOf(text)) << r.text;
  EXPECT_TRUE(r.text.empty() || (r.text.ends_with('\n') && !r.text.ends_with("\n\n"))) << r.text;
  const FormatResult twice = Format(r.text);
  ASSERT_FALSE(twice.err) << twice.err->message;
  EXPECT_EQ(twice.text, r.text) << "from:\n" << text;
}

TEST(Format, ExamplesFixturesAndInputs) {
  // The build has to define TUK_SOURCE_DIR as the root of the three folders. A missing folder
  // makes directory_iterator throw, which fails the test instead of skipping the folder.
  const std::filesystem::path root = TUK_SOURCE_DIR;
  int formatted = 0;
  for (const char* folder : {"examples", "checks/test-fixtures", "tests/cli/inputs"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".tuk") continue;
      const std::string text = readFile(entry.path());
      // Format refuses a text that does not parse or that holds a zero byte, so the promises do
      // not apply to it.
      if (Parse(text).err || text.find('\0') != std::string::npos) continue;
      expectPromisesKept(text, entry.path().string());
      ++formatted;
    }
  }
  // Without this the test would pass when no file in the folders qualifies.
  EXPECT_GT(formatted, 0);
}

// Writes random texts of the language with white space and comments between their tokens, of
// every kind and in every place: most of them parse.
class TextMaker {
 public:
  // The seed fixes the sequence of std::mt19937, so a run can be repeated. The standard leaves the
  // algorithm of uniform_int_distribution open, so another standard library may make other texts
  // from the same seed.
  explicit TextMaker(std::uint32_t seed) : random_(seed) {}

  std::string text() {
    // The methods that write tokens append to this one buffer, so it is emptied first. The random
    // state is kept, so the next call goes on with new draws. With 0 of the up to 5 entries, the
    // text is a gap alone.
    out_.clear();
    for (std::size_t n = below(6); n > 0; --n)
      entry(0);
    gap();
    return out_;
  }

 private:
  // Uniform over 0 to n - 1. n must be at least 1, because 0 - 1 wraps around to the largest
  // std::size_t.
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  template <std::size_t N>
  void pick(const std::string_view (&choices)[N]) {
    out_ += choices[below(N)];
  }

  // What may stand between two tokens: at least one blank or line end, often a comment.
  void gap() {
    // The single blank stands in 3 of the 14 places, so it is drawn more often than the others.
    // Each line comment brings its own newline; without it the comment would swallow the next
    // token.
    static constexpr std::string_view kGaps[] = {" ",         " ",
                                                 " ",         "\n",
                                                 "\n  ",      "\n\n\n\t",
                                                 "\t",        "\r\n",
                                                 " # note\n", "// x\n",
                                                 " /* c */ ", "/* two\n   lines */\n",
                                                 " #\n",      "\n# own line\n\n"};
    pick(kGaps);
  }

  void scalar() {
    // Some of these hold blanks or a comment inside one number. No gap is added here, but on each
    // path one follows before the next token, so two tokens cannot run together.
    static constexpr std::string_view kScalars[] = {
        "1",          "-2",      "0755",   "1.5",
        "1e3",        "- - 4",   "1.5E-2", "1.",
        "1/*j*/e3",   "1#j\ne3", "\"s\"",  "\"${x {y}}\"",
        "\"a\\\"b\"", "true",    "null",   "<<EOF\n  body\nEOF\n",
        "\"é\\n\""};
    pick(kScalars);
  }

  void key() {
    static constexpr std::string_view kKeys[] = {"a", "b",  "long_key", "\"quoted key\"",
                                                 "é", "x.y"};
    pick(kKeys);
  }

  void entry(std::size_t depth) {
    // Separates the entry from whatever was written before it. A body is opened only at a depth
    // below 4 and its entries are one deeper, so the recursion between entry and body ends at
    // depth 4.
    gap();
    key();
    if (below(3) == 0 && depth < 4) {  // a section, maybe of several keys
      for (std::size_t n = below(3); n > 0; --n) {
        gap();
        key();
      }
      gap();
      body(depth);
      return;
    }
    gap();
    out_ += '=';
    gap();
    // Of the five draws, 0 asks for a body, 1 for a list and 2 to 4 for a scalar. At depth 4 no
    // body is allowed and 0 falls through, so a list then comes up two times in five.
    switch (below(5)) {
      case 0:
        if (depth < 4) {
          body(depth);
          break;
        }
        [[fallthrough]];
      case 1: {
        out_ += '[';
        // One list in five gets 30 elements, usually too many for a line of 100 columns, so split
        // lists come up as well; the others have 0 to 3.
        const std::size_t n = below(5) == 0 ? 30 : below(4);
        for (std::size_t i = 0; i < n; ++i) {
          gap();
          scalar();
          gap();
          // A comma always stands between two elements; after the last one it is left to chance,
          // so lists come with and without a trailing comma.
          if (i + 1 < n || below(2) == 0) out_ += ',';
        }
        if (below(2) == 0) out_ += '\n';
        out_ += ']';
        break;
      }
      default:
        scalar();
    }
  }

  void body(std::size_t depth) {
    out_ += '{';
    // Writes 0 to 3 entries one level down. They bring their own leading gaps, so only the closing
    // brace needs one here.
    for (std::size_t n = below(4); n > 0; --n)
      entry(depth + 1);
    gap();
    out_ += '}';
  }

  std::mt19937 random_;
  std::string out_;
};

TEST(Format, RandomTexts) {
  TextMaker maker(11);
  int parsed = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = maker.text();
    if (Parse(text).err) continue;
    expectPromisesKept(text, "random text " + std::to_string(i));
    // A failed promise returns only from expectPromisesKept, so without this check one fault could
    // be reported for thousands of texts.
    if (HasFailure()) return;
    ++parsed;
  }
  // More than a third of the 3000 texts have to parse. If the maker drifted away from the
  // language, the loop would otherwise skip its way to a pass.
  EXPECT_GT(parsed, 1000);
}

TEST(Format, OneWideKeyPadsNoOtherLine) {
  // Lining every "=" up with a key of 5000 columns would pad each of the short lines as wide.
  const std::string text = std::string(5000, 'k') + " = 1\n" + repeat("a = 1\n", 2000);
  const FormatResult r = Format(text);
  ASSERT_FALSE(r.err) << r.err->message;
  // The input is already in the layout, so its length must not change. Lining up with the wide key
  // would add 4999 spaces to each of the 2000 short lines, close to 10 million characters.
  EXPECT_EQ(r.text.size(), text.size());
}

TEST(Format, AMillionLevelsDeepOnASmallStack) {
  constexpr std::size_t kMillion = 1'000'000;
  FormatResult r;
  onASmallStack([&] { r = Format(repeat("a {", kMillion) + repeat("}", kMillion)); });
  ASSERT_FALSE(r.err) << r.err->message;
  // Each level but the innermost takes an opening and a closing line, and the innermost is the
  // single line a {}: 2 * 999,999 + 1 lines.
  EXPECT_EQ(std::size_t(std::count(r.text.begin(), r.text.end(), '\n')), 2 * kMillion - 1);
  // Indentation stops growing at 32 levels.
  EXPECT_NE(r.text.find("\n" + std::string(64, ' ') + "a {}\n"), std::string::npos);
  EXPECT_TRUE(r.text.ends_with("\n  }\n}\n"));
}

TEST(Format, DeepShapesNeedNoDeepStack) {
  constexpr std::size_t kDepth = 50'000;
  // The line counts follow from the shapes. A comment after the brace keeps even the innermost
  // body open, so 50,000 bodies take two lines each, with no single-line one in the middle. The
  // header and the minus signs stay on one line however long they get. The list takes a line for
  // each element and one for each bracket, 50,002 in all.
  const struct {
    const char* shape;
    std::string text;
    std::size_t lines;
    std::string end;  // how the formatted text ends
  } cases[] = {
      {"assigned bodies with comments", repeat("a = { # c\n", kDepth) + repeat("}", kDepth),
       2 * kDepth, "  }\n}\n"},
      {"one section header", repeat("a ", kDepth) + "{}", 1, "a a {}\n"},
      {"minus signs", "a = " + repeat("- ", kDepth) + "1", 1, "---1\n"},
      {"a list", "a = [" + repeat("1, ", kDepth) + "]", kDepth + 2, "  1,\n]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    FormatResult r;
    onASmallStack([&] { r = Format(c.text); });
    ASSERT_FALSE(r.err) << r.err->message;
    EXPECT_EQ(std::size_t(std::count(r.text.begin(), r.text.end(), '\n')), c.lines);
    // Only the last 100 characters are printed, and only on failure, since the whole text can run
    // to 100,000 lines.
    EXPECT_TRUE(r.text.ends_with(c.end)) << r.text.substr(r.text.size() - 100);
  }
}

}  // namespace
}  // namespace tuk
