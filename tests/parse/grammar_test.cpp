/*
 * Parses short texts and compares the whole resulting tree, written out by GoString, with an
 * expected string. The tests hand tables of text and tree to expectTrees, and build the trees from
 * the node, list and root helpers so that nesting in the code mirrors nesting in the result. Since
 * the comparison is on text, a change to how GoString prints a kind or a number fails here just as
 * a change to the grammar does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gostring_text.hpp"
#include "tuk/parse.hpp"

namespace tuk {
namespace {

using test::kNil;
using test::list;
using test::node;
using test::root;

// Kind numbers, as GoString writes them.
constexpr int F = 1, I = 2, S = 3, B = 4, Nil = 5, Lst = 6, Obj = 7;

struct TreeCase {
  const char* text;
  std::string tree;
};

// A failed ASSERT returns from this helper, so the remaining cases of that call are not run. The
// error message is read only when the assertion fails, which is when err is set.
void expectTrees(const std::vector<TreeCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ParseResult r = Parse(c.text);
    ASSERT_FALSE(r.err) << r.err->message;
    ASSERT_TRUE(r.root);
    EXPECT_EQ(r.root->GoString(), c.tree);
  }
}

// Entries with the same key share one place in the list: the first stands there and later ones
// follow through Next, even with other keys in between. Keys differ by letter case, so a and A
// stay apart. The "a = 1" case spells its tree out in full, which pins the printed form without
// the helpers.
TEST(Grammar, EntriesAndChains) {
  expectTrees({
      {"", node("", Obj, kNil)},
      {" \t\n# only a comment\n/* and\n another */ ", node("", Obj, kNil)},
      {"a = 1",
       "*tuk.Object{Key:\"\", Type:0x7, Value:[]*tuk.Object{*tuk.Object{Key:\"a\", "
       "Type:0x2, Value:1, Next:<nil>}}, Next:<nil>}"},
      {"a = 1 a = 2 b = 3", root({node("a", I, "1", node("a", I, "2")), node("b", I, "3")})},
      {"a = 1\na = 2\na = 3", root({node("a", I, "1", node("a", I, "2", node("a", I, "3")))})},
      {"a = 1 A = 2", root({node("a", I, "1"), node("A", I, "2")})},
      {"a = true b = false c = null d = \"x\"",
       root({node("a", B, "true"), node("b", B, "false"), node("c", Nil, kNil),
             node("d", S, "\"x\"")})},
      {"\"k y\" = \"v\"", root({node("k y", S, "\"v\"")})},
      {"a = <<EOF\nhi\nEOF\n", root({node("a", S, "\"hi\\n\"")})},
      // A body's entries are chained within the body only, and kinds do not matter to chains.
      {"a = 1 b { a = 2 a = 3 }",
       root({node("a", I, "1"), node("b", Obj, list({node("a", I, "2", node("a", I, "3"))}))})},
      {"a { x = 1 } a = 2", root({node("a", Obj, list({node("x", I, "1")}), node("a", I, "2"))})},
  });
}

TEST(Grammar, SectionsAndBodies) {
  // Several keys before one brace, nested sections and nested "=" bodies must give this same tree.
  const std::string abc = root(
      {node("a", Obj, list({node("b", Obj, list({node("c", Obj, list({node("x", I, "1")}))}))}))});
  expectTrees({
      {"a { x = 1 x = 2 }", root({node("a", Obj, list({node("x", I, "1", node("x", I, "2"))}))})},
      {"a b c { x = 1 }", abc},
      {"a { b { c { x = 1 } } }", abc},
      {"a = { b = { c = { x = 1 } } }", abc},
      {"a b c { }", root({node("a", Obj, list({node("b", Obj, list({node("c", Obj, kNil)}))}))})},
      {"a { }", root({node("a", Obj, kNil)})},
      {"a = { }", root({node("a", Obj, kNil)})},
      {"\"a b\" \"c\" { x = 1 }",
       root({node("a b", Obj, list({node("c", Obj, list({node("x", I, "1")}))}))})},
      // Sections of one key are chained, not merged: each keeps its own body.
      {"a b { x = 1 } a c { y = 2 }",
       root({node("a", Obj, list({node("b", Obj, list({node("x", I, "1")}))}),
                  node("a", Obj, list({node("c", Obj, list({node("y", I, "2")}))})))})},
  });
}

// Elements have an empty key but are not chained as entries are: [1, 1] keeps two separate
// elements. A trailing comma adds none, and an empty list prints as a list, where an empty body
// prints as nil.
TEST(Grammar, Lists) {
  expectTrees({
      {"a = [ ]", root({node("a", Lst, list({}))})},
      {"a = [1]", root({node("a", Lst, list({node("", I, "1")}))})},
      {"a = [1,]", root({node("a", Lst, list({node("", I, "1")}))})},
      {"a = [1, 2,\n]", root({node("a", Lst, list({node("", I, "1"), node("", I, "2")}))})},
      {"a = [1, 1]", root({node("a", Lst, list({node("", I, "1"), node("", I, "1")}))})},
      {"a = [-1, 2.5, 1e2, \"s\", true, null]",
       root({node("a", Lst,
                  list({node("", I, "-1"), node("", F, "2.5"), node("", F, "100"),
                        node("", S, "\"s\""), node("", B, "true"), node("", Nil, kNil)}))})},
  });
}

// An exponent makes a float even of a whole mantissa, so 0e5 is a float 0 and 1e3 a float 1000.
// Each minus flips the sign, and a float zero keeps it, which is why -0.0 prints as -0.
TEST(Grammar, NumbersSignsAndExponents) {
  const auto one = [](const char* value, int type = F) { return root({node("a", type, value)}); };
  // Rounding comes first: 1.23456789 becomes 1.234568 and then 123.4568, while 0.0000004e6 is
  // already 0 before the exponent could make it 0.4. For the same reason -0.0000001 with the
  // largest exponent gives -0 and not a range error. In 1e010 the exponent is octal 8.
  expectTrees({
      {"a = 010", one("8", I)},
      {"a = -1", one("-1", I)},
      {"a = - - 1", one("1", I)},
      {"a = - - - 1", one("-1", I)},
      {"a = -9223372036854775807", one("-9223372036854775807", I)},
      {"a = 1.5", one("1.5")},
      {"a = -1.5", one("-1.5")},
      {"a = --1.5", one("1.5")},
      {"a = -0.0", one("-0")},
      {"a = 1e3", one("1000")},
      {"a = 1E+3", one("1000")},
      {"a = 1e-3", one("0.001")},
      {"a = -1e2", one("-100")},
      {"a = -5e2", one("-500")},
      {"a = 0e5", one("0")},
      {"a = 1e6", one("1e+06")},
      {"a = 1.5e-2", one("0.015")},
      {"a = -1.5e1", one("-15")},
      // The mantissa is rounded to six places after the point before the exponent applies.
      {"a = 1.23456789e2", one("123.4568")},
      {"a = 1.0000004e1", one("10")},
      {"a = 0.0000004e6", one("0")},
      // The exponent's digits are a NUMBER of their own, so a leading 0 makes them octal.
      {"a = 1e010", one("1e+08")},
      // Too small for a double: the nearest one, no error.
      {"a = 1e-400", one("0")},
      {"a = -1e-400", one("-0")},
      {"a = 1e-320", one("1e-320")},
      // Exponents at the ends of the 64-bit range.
      {"a = 1e-9223372036854775807", one("0")},
      {"a = -1.5e-9223372036854775807", one("-0")},
      {"a = 7E-9223372036854775806", one("0")},
      {"a = 0e9223372036854775807", one("0")},
      {"a = -0.0000001e9223372036854775807", one("-0")},
  });
}

}  // namespace
}  // namespace tuk
