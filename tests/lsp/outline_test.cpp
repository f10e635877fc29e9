// The outline: one symbol per entry, nested by bodies, with exact ranges; every example's
// symbols keep their selection inside their range; depth is capped.
#include "lsp/outline.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "test_texts.hpp"

namespace tuk::lsp {
namespace {

using test::readFile;
using test::repeat;

// Ranges are half open, so the length is end minus begin: {4, 5} of "a = 1" covers the "1". The
// view points into text, which must outlive it.
std::string_view cover(std::string_view text, ByteRange r) {
  return text.substr(r.begin, r.end - r.begin);
}

// One line a symbol, indented by depth: name, kind, detail, and what its range and selection
// cover. Walked with a stack, as the symbols may nest deep.
std::string render(std::string_view text, const std::vector<Symbol>& symbols, bool ranges) {
  std::string out;
  std::vector<std::pair<const Symbol*, std::size_t>> stack;
  // Pushed last to first, so that the first symbol is on top of the stack and is printed first.
  // The pointers stay good because the vector isn't changed during the walk.
  for (auto it = symbols.rbegin(); it != symbols.rend(); ++it)
    stack.emplace_back(&*it, 0);
  while (!stack.empty()) {
    // The pair is copied, not bound by reference: pop_back destroys the element, and the pushes
    // below may move the others.
    const auto [s, depth] = stack.back();
    stack.pop_back();
    out += std::string(2 * depth, ' ') + s->name + " " + std::to_string(s->kind);
    // An entry whose value is a body has no detail, so its line ends with the kind, as in "tls
    // 19".
    if (!s->detail.empty()) out += " " + s->detail;
    if (ranges) {
      out += " |" + std::string(cover(text, s->range)) + "|" +
             std::string(cover(text, s->selection)) + "|";
    }
    out += "\n";
    // Children go on top of the siblings still waiting, so a symbol's whole subtree is printed
    // before the next sibling, in the order of the text.
    for (auto it = s->children.rbegin(); it != s->children.rend(); ++it)
      stack.emplace_back(&*it, depth + 1);
  }
  return out;
}

// The kinds are the protocol's symbol kinds: 15 a string, 16 a number, 17 a boolean, 18 an array,
// 19 an object and 21 null. Blocks and assigned bodies both show as objects.
TEST(Outline, ShowsTheServiceExample) {
  const std::string text = readFile(TUK_SOURCE_DIR "/examples/service.tuk");
  // Stops here when the example gave no text, rather than reporting a mismatch of the whole
  // outline.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(render(text, documentSymbols(text), false),
            "service \"checkout\" 19\n"
            "  port 16 8443\n"
            "  replicas 16 3\n"
            "  timeout 16 2.5\n"
            "  debug 17 false\n"
            "  owner 21 null\n"
            "  tls 19\n"
            "    cert 15 \"/etc/checkout/tls.crt\"\n"
            "    key 15 \"/etc/checkout/tls.key\"\n"
            "  database 19\n"
            "    url 15 \"postgres://db.internal:5432/orders\"\n"
            "    pool_size 16 20\n"
            "    retry 18 [1, 2, 4, 8]\n"
            "  allow \"billing\" 19\n"
            "    rate 16 1.5e3\n"
            "  allow \"inventory\" 19\n"
            "    rate 16 -1\n"
            "banner 15 <<TEXT…\n");
}

struct OutlineCase {
  const char* what;
  std::string text;
  // Each line reads "name kind detail |range|selection|", so "a = 1" gives "a 16 1 |a = 1|a|".
  // Line breaks inside a range are printed as they are, so one symbol may take several lines.
  std::string outline;  // as render shows it, with ranges
};

TEST(Outline, CoversEachEntryExactly) {
  // Details are tidied while ranges keep the source bytes: "- - 5" shows as --5, and a list loses
  // its last comma. A long value is cut after 40 characters, here the quote and 39 x's, and gets
  // "…". The control byte \x01 becomes U+FFFD just as the invalid \xfe does.
  const OutlineCase cases[] = {
      {"a header of several keys is one symbol", "service \"web\" \"canary\" {\n  port = 80\n}\n",
       "service \"web\" \"canary\" 19 |service \"web\" \"canary\" {\n  port = 80\n}|"
       "service \"web\" \"canary\"|\n"
       "  port 16 80 |port = 80|port|\n"},
      {"comments inside an entry stay in its range", "a /* x */ \"b\" { } c = # y\n 1",
       "a \"b\" 19 |a /* x */ \"b\" { }|a /* x */ \"b\"|\nc 16 1 |c = # y\n 1|c|\n"},
      {"repeated keys and blocks, each in its place", "a = 1\nb {}\na = 2\nb { c = true }\n",
       "a 16 1 |a = 1|a|\nb 19 |b {}|b|\na 16 2 |a = 2|a|\nb 19 |b { c = true }|b|\n"
       "  c 17 true |c = true|c|\n"},
      {"a heredoc ends with its marker", "h = <<EOF\nx\nEOF\nz = null",
       "h 15 <<EOF… |h = <<EOF\nx\nEOF|h|\nz 21 null |z = null|z|\n"},
      {"numbers read as written, without the space between their tokens",
       "n = - - 5\nf = 1.5e-3\no = 010",
       "n 16 --5 |n = - - 5|n|\nf 16 1.5e-3 |f = 1.5e-3|f|\no 16 010 |o = 010|o|\n"},
      {"lists and assigned bodies", "l = [1, \"x\", true,]\no = { p = [] }",
       "l 18 [1, \"x\", true] |l = [1, \"x\", true,]|l|\no 19 |o = { p = [] }|o|\n"
       "  p 18 [] |p = []|p|\n"},
      {"quoted keys keep their quotes", "\"any key\" = \"v\"",
       "\"any key\" 15 \"v\" |\"any key\" = \"v\"|\"any key\"|\n"},
      {"long values are cut", "s = \"" + std::string(60, 'x') + "\"",
       "s 15 \"" + std::string(39, 'x') + "… |s = \"" + std::string(60, 'x') + "\"|s|\n"},
      {"CRLF line ends", "a {\r\n  b = 1\r\n}\r\n",
       "a 19 |a {\r\n  b = 1\r\n}|a|\n  b 16 1 |b = 1|b|\n"},
      {"bytes that are not UTF-8 show as U+FFFD", "\"\xff\" = \"\x01\xfe\"",
       "\"\xEF\xBF\xBD\" 15 \"\xEF\xBF\xBD\xEF\xBF\xBD\" |\"\xff\" = \"\x01\xfe\"|\"\xff\"|\n"},
      {"an empty text", "  # nothing\n", ""},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(render(c.text, documentSymbols(c.text), true), c.outline);
  }
}

// Every symbol's selection lies inside its range, and every child's range inside its
// parent's, in the order of the text: a client drops the whole answer otherwise.
TEST(Outline, KeepsEverySelectionInsideItsRange) {
  // Counted so that the test can't pass by finding no examples: the loop checks nothing in an
  // empty folder.
  std::size_t files = 0;
  for (const auto& file : std::filesystem::directory_iterator(TUK_SOURCE_DIR "/examples")) {
    if (file.path().extension() != ".tuk") continue;
    ++files;
    SCOPED_TRACE(file.path().filename().string());
    const std::string text = readFile(file.path());
    const std::vector<Symbol> symbols = documentSymbols(text);
    ASSERT_FALSE(symbols.empty());
    // An explicit stack instead of recursion, each symbol travelling with the range that must hold
    // it. Top symbols are held by the whole text.
    std::vector<std::pair<const Symbol*, ByteRange>> stack;  // a symbol, its parent's range
    for (const Symbol& s : symbols)
      stack.emplace_back(&s, ByteRange{0, text.size()});
    while (!stack.empty()) {
      const auto [s, outer] = stack.back();
      stack.pop_back();
      SCOPED_TRACE(s->name);
      EXPECT_FALSE(s->name.empty());
      EXPECT_LE(outer.begin, s->range.begin);
      EXPECT_LE(s->range.end, outer.end);
      EXPECT_LE(s->range.begin, s->selection.begin);
      // Strictly less: a selection covers at least one byte, while the other bounds may coincide,
      // as when an entry starts with its key.
      EXPECT_LT(s->selection.begin, s->selection.end);
      EXPECT_LE(s->selection.end, s->range.end);
      for (std::size_t i = 0; i < s->children.size(); ++i) {
        if (i > 0) {
          // Siblings may touch but not overlap, and they come in the order of the text.
          EXPECT_LE(s->children[i - 1].range.end, s->children[i].range.begin);
        }
        stack.emplace_back(&s->children[i], s->range);
      }
    }
  }
  EXPECT_GE(files, 4u);
}

// Bodies 100,000 deep: the outline stops 64 levels down, so building and dropping it stays
// shallow.
TEST(Outline, CapsTheNesting) {
  constexpr std::size_t kDepth = 100000;
  // The innermost body holds one entry, far below the cap, so the depth found below comes from the
  // cut and not from the end of the text.
  const std::string text = repeat("a {\n", kDepth) + "x = 1\n" + repeat("}\n", kDepth);
  const std::vector<Symbol> symbols = documentSymbols(text);
  ASSERT_EQ(symbols.size(), 1u);
  // Starts at 1 for the outermost symbol, then adds one for each step down. The last symbol kept
  // has no children, which ends the walk.
  std::size_t levels = 1;
  for (const Symbol* s = &symbols[0]; !s->children.empty(); s = &s->children[0]) {
    EXPECT_EQ(s->children.size(), 1u);
    ++levels;
  }
  EXPECT_EQ(levels, kOutlineDepth);
  // Cutting the depth leaves ranges whole: the outermost body still reaches its own "}", the byte
  // before the final line break.
  EXPECT_EQ(symbols[0].range.end, text.size() - 1);
}

TEST(Outline, IsEmptyForABrokenText) {
  // A value missing, a body left open, a stray "}", two keys before "=", and a string left open.
  // In "a = 1 }" a complete entry comes before the error, and still no symbol is given.
  for (const std::string_view text : {"a = ", "a {", "a = 1 }", "a b = 1", "x = \"open"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(documentSymbols(text).empty());
  }
}

}  // namespace
}  // namespace tuk::lsp
