// Edits of a document: exact texts on messy fixtures, the errors, and the guarantees (the tree
// the edit asked for, everything else kept) on every fixture of the repository.
#include "tuk/document.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fmt/comment.hpp"
#include "test_texts.hpp"
#include "tuk/json.hpp"

namespace tuk {
namespace {

// Comments, a blank line, aligned "="s, tabs, a list over lines, packed and repeated blocks, a
// section of several keys.
constexpr std::string_view kMessy =
    "# service settings\n"
    "name    = \"shop\"   # the name\n"
    "port    = 8080\n"
    "\n"
    "// the database\n"
    "database {\n"
    "\turl = \"pg://x\"   /* primary */\n"
    "\tpool = 10\n"
    "}\n"
    "\n"
    "hosts = [\n"
    "  \"a\",   # first\n"
    "  \"b\",\n"
    "]\n"
    "service \"web\" { port = 80 }\n"
    "service \"api\" {\n"
    "  port = 81\n"
    "}\n"
    "empty {}\n"
    "sec a b { x = 1 }\n";

// kMessy with its lines from `from` on replaced by `lines` (up to the line `to`, not included).
std::string messyWith(int from, int to, std::string_view lines) {
  std::vector<std::string_view> all;
  for (std::string_view rest = kMessy; !rest.empty();) {
    const std::size_t nl = rest.find('\n');
    all.push_back(rest.substr(0, nl + 1));
    rest.remove_prefix(nl + 1);
  }
  std::string out;
  for (int i = 0; i < from; ++i)
    out += all[std::size_t(i)];
  out += lines;
  for (std::size_t i = std::size_t(to); i < all.size(); ++i)
    out += all[i];
  return out;
}

std::string crlf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

Document open(std::string_view text) {
  DocumentResult opened = Document::Parse(std::string(text));
  EXPECT_FALSE(opened.err) << opened.err->message;
  return std::move(*opened.doc);
}

using Edit = std::function<EditError(Document&)>;

struct EditCase {
  const char* name;
  Edit edit;
  std::string expected;  // the whole text after the edit
};

TEST(Document, EditsChangeOnlyWhatTheyEdit) {
  const EditCase cases[] = {
      {"set a value, its comment kept", [](Document& d) { return d.Set({"name"}, "shop \"2\""); },
       messyWith(1, 2, "name    = \"shop \\\"2\\\"\"   # the name\n")},
      {"set in a block indented by tabs",
       [](Document& d) {
         return d.Set({"database", "pool"}, 20);
       },
       messyWith(7, 8, "\tpool = 20\n")},
      {"add a key after its last sibling, indented as it is",
       [](Document& d) {
         return d.Set({"database", "user"}, "root");
       },
       messyWith(8, 8, "\tuser = \"root\"\n")},
      {"add keys through missing blocks",
       [](Document& d) {
         return d.Set({"cache", "size"}, 64);
       },
       std::string(kMessy) + "cache {\n\tsize = 64\n}\n"},
      {"open an empty block",
       [](Document& d) {
         return d.Set({"empty", "on"}, true);
       },
       messyWith(18, 19, "empty {\n  on = true\n}\n")},
      {"add to a packed block",
       [](Document& d) {
         return d.Set({"service", "web", "tls"}, false);
       },
       messyWith(14, 15, "service \"web\" { port = 80 tls = false }\n")},
      {"a new label goes into the first of the repeated blocks, its header split",
       [](Document& d) {
         return d.Set({"service", "db", "port"}, 5432);
       },
       messyWith(14, 15, "service {\n\t\"web\" { port = 80 }\n\tdb {\n\t\tport = 5432\n\t}\n}\n")},
      {"set a list element",
       [](Document& d) {
         return d.Set({"hosts", "-1"}, "c");
       },
       messyWith(12, 13, "  \"c\",\n")},
      {"set a parsed value",
       [](Document& d) { return d.Set({"port"}, ValueText::Parsed("[80, 443] /* both */")); },
       messyWith(2, 3, "port    = [80, 443] /* both */\n")},
      {"a section's first key becomes an assignment", [](Document& d) { return d.Set({"sec"}, 5); },
       messyWith(19, 20, "sec = 5\n")},
      {"a section's later key keeps the keys before it",
       [](Document& d) {
         return d.Set({"sec", "a"}, 5);
       },
       messyWith(19, 20, "sec { a = 5 }\n")},
      {"remove an entry with the comment lines above it",
       [](Document& d) { return d.Remove({"database"}); }, messyWith(4, 10, "")},
      {"remove the first entry and the file's comment",
       [](Document& d) { return d.Remove({"name"}); }, messyWith(0, 2, "")},
      {"remove from a packed block",
       [](Document& d) {
         return d.Remove({"service", "web", "port"});
       },
       messyWith(14, 15, "service \"web\" { }\n")},
      {"a later key of a section goes with the section",
       [](Document& d) {
         return d.Remove({"sec", "a", "b"});
       },
       messyWith(19, 20, "")},
      {"remove a list element on its line",
       [](Document& d) {
         return d.Remove({"hosts", "0"});
       },
       messyWith(11, 12, "")},
      {"remove the last element after a comment: its comma goes",
       [](Document& d) {
         return d.Remove({"hosts", "1"});
       },
       messyWith(11, 13, "  \"a\"   # first\n")},
      {"insert an element on a line of its own",
       [](Document& d) { return d.Insert({"hosts"}, 1, "m"); }, messyWith(12, 12, "  \"m\",\n")},
      {"append an element after a last comma",
       [](Document& d) { return d.Insert({"hosts"}, 2, "z"); }, messyWith(13, 13, "  \"z\",\n")},
      {"rename keeps the alignment", [](Document& d) { return d.Rename({"port"}, "listen"); },
       messyWith(2, 3, "listen  = 8080\n")},
      {"rename to a key that needs quotes",
       [](Document& d) { return d.Rename({"sec"}, "two words"); },
       messyWith(19, 20, "\"two words\" a b { x = 1 }\n")},
      {"edit one of repeated blocks from its node",
       [](Document& d) { return d.Set(*d.Root().Get("service")->Next->Get("api"), {"port"}, 82); },
       messyWith(16, 17, "  port = 82\n")},
      {"edit one of repeated blocks by its number",
       [](Document& d) {
         return d.Set({"service", "1", "api", "port"}, 82);
       },
       messyWith(16, 17, "  port = 82\n")},
      {"add into one of repeated blocks by its number",
       [](Document& d) {
         return d.Set({"service", "1", "api", "tls"}, true);
       },
       messyWith(15, 17, "service \"api\" {\n  port = 81\n  tls = true\n")},
      {"remove one of repeated blocks by its number",
       [](Document& d) {
         return d.Remove({"service", "0"});
       },
       messyWith(14, 15, "")},
  };
  for (const bool windows : {false, true}) {
    for (const EditCase& c : cases) {
      SCOPED_TRACE(c.name + std::string(windows ? " (CRLF)" : ""));
      Document doc = open(windows ? crlf(kMessy) : std::string(kMessy));
      const EditError err = c.edit(doc);
      ASSERT_FALSE(err) << *err;
      EXPECT_EQ(doc.Text(), windows ? crlf(c.expected) : c.expected);
      // The tree is the new text's.
      EXPECT_EQ(ToJson(doc.Root()), ToJson(*Parse(doc.Text()).root));
    }
  }
}

TEST(Document, SmallTexts) {
  const struct {
    std::string_view text;
    Edit edit;
    std::string_view expected;
  } cases[] = {
      {"", [](Document& d) { return d.Set({"a"}, 1); }, "a = 1\n"},
      {"# only a comment",
       [](Document& d) {
         return d.Set({"a", "b"}, 1);
       },
       "# only a comment\na {\n  b = 1\n}\n"},
      {"a = 1", [](Document& d) { return d.Set({"b"}, 2); }, "a = 1\nb = 2"},
      {"a = 1 b = 2\n", [](Document& d) { return d.Remove({"a"}); }, "b = 2\n"},
      {"a = 1 b = 2 # two\n", [](Document& d) { return d.Remove({"b"}); }, "a = 1\n"},
      {"a = 1 b = 2\n", [](Document& d) { return d.Set({"c"}, 3); }, "a = 1 b = 2\nc = 3\n"},
      {"x { a = 1 }\n",
       [](Document& d) {
         return d.Remove({"x", "a"});
       },
       "x { }\n"},
      {"l = [1, 2, 3]\n",
       [](Document& d) {
         return d.Remove({"l", "1"});
       },
       "l = [1, 3]\n"},
      {"l = [1, 2, 3]\n",
       [](Document& d) {
         return d.Remove({"l", "2"});
       },
       "l = [1, 2]\n"},
      {"l = [1, 2,]\n",
       [](Document& d) {
         return d.Remove({"l", "1"});
       },
       "l = [1,]\n"},
      {"l = [ 7 ]\n",
       [](Document& d) {
         return d.Remove({"l", "0"});
       },
       "l = []\n"},
      {"l = []\n", [](Document& d) { return d.Insert({"l"}, 0, -1.5); }, "l = [-1.5]\n"},
      {"l = [1, 2]\n", [](Document& d) { return d.Insert({"l"}, 2, 3); }, "l = [1, 2, 3]\n"},
      {"l = [1, 2]\n", [](Document& d) { return d.Insert({"l"}, 0, true); }, "l = [true, 1, 2]\n"},
      {"l = [\n  1,\n  2\n]\n", [](Document& d) { return d.Insert({"l"}, 2, 3); },
       "l = [\n  1,\n  2,\n  3\n]\n"},
      {"s = \"x\" # c\n", [](Document& d) { return d.Set({"s"}, "a ${b\n"); },
       "s = <<EOF\na ${b\nEOF\n # c\n"},
      {"a = 1\n", [](Document& d) { return d.Set({"a"}, ValueText::Parsed("{\n  b = 2\n}")); },
       "a = {\n  b = 2\n}\n"},
      {"x {\n  a = 1\n}\n",
       [](Document& d) {
         return d.Set({"x", "a"}, ValueText::Parsed("{\n  b = 2\n}"));
       },
       "x {\n  a = {\n    b = 2\n  }\n}\n"},
      {"x {\n  # keep\n}\n",
       [](Document& d) {
         return d.Set({"x", "a"}, 1);
       },
       "x {\n  # keep\n  a = 1\n}\n"},
      {"a = 1\na = 2\n", [](Document& d) { return d.Set({"a"}, 3); }, "a = 3\na = 2\n"},
      {"a  = 1\nbb = 2\n", [](Document& d) { return d.Set({"c"}, 3); }, "a  = 1\nbb = 2\nc  = 3\n"},
      {"a  = 1\nbb = 2\n", [](Document& d) { return d.Set({"long"}, 3); },
       "a  = 1\nbb = 2\nlong = 3\n"},
      {"a = 1\na = 2\n", [](Document& d) { return d.Rename({"a"}, "b"); }, "b = 1\na = 2\n"},
      {"t = <<EOF\nx\nEOF\nu = 1\n", [](Document& d) { return d.Remove({"t"}); }, "u = 1\n"},
      // A line that ends a block comment is not a comment line of its own.
      {"/* a\n/* b */\nname = 1\n", [](Document& d) { return d.Remove({"name"}); },
       "/* a\n/* b */\n"},
      // Words that a splice would join are kept apart.
      {"se\"\" n {}\n",
       [](Document& d) {
         return d.Rename({"se", ""}, "x");
       },
       "se x n {}\n"},
      {"t = <<EOF\nx\nEOF\n", [](Document& d) { return d.Set({"v"}, 1); },
       "t = <<EOF\nx\nEOF\nv = 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Document doc = open(c.text);
    const EditError err = c.edit(doc);
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(doc.Text(), c.expected);
  }
}

// A text that ends with a line end, set in place of a heredoc, is written as one again: with its
// marker, unless a line of the text would end it early, and with what followed its end marker.
TEST(Document, ATextSetInPlaceOfAHeredocStaysOne) {
  const struct {
    std::string_view text;
    DocPath path;
    ValueText value;
    std::string_view expected;
  } cases[] = {
      {"t = <<END\nx\nEND\nu = 1\n", {"t"}, "a\nb\n", "t = <<END\na\nb\nEND\nu = 1\n"},
      {"t = <<END\nx\nEND\n", {"t"}, ValueText::Parsed(R"("a\n")"), "t = <<END\na\nEND\n"},
      {"t = <<END\nx\nEND\n",
       {"t"},
       "END\nENDXX here\n",
       "t = <<ENDXXX\nEND\nENDXX here\nENDXXX\n"},
      {"t = <<END\nx\nEND\tu = 1\n", {"t"}, "y\n", "t = <<END\ny\nEND\tu = 1\n"},
      {"t = <<END\r\nx\r\nEND\r\nu = 1\r\n", {"t"}, "y\n", "t = <<END\r\ny\nEND\r\nu = 1\r\n"},
      {"t = <<END\r\nx\r\nEND\r\n", {"t"}, "END\r\n", "t = <<ENDX\r\nEND\r\nENDX\r\n"},
      {"b {\n  t = <<END\n  x\nEND\n}\n", {"b", "t"}, "  y\n", "b {\n  t = <<END\n  y\nEND\n}\n"},
      {"l = [<<END\nx\nEND\n, 2]\n", {"l", "0"}, "y\n", "l = [<<END\ny\nEND\n, 2]\n"},
      // What a heredoc cannot hold, or what the caller wrote as it chose, stays as it is.
      {"t = <<END\nx\nEND\n", {"t"}, "a\nb", "t = \"a\\nb\"\n"},
      {"t = <<END\nx\nEND\n", {"t"}, "", "t = \"\"\n"},
      {"t = <<END\nx\nEND\n", {"t"}, ValueText::Parsed("<<EOF\na\nEOF"), "t = <<EOF\na\nEOF\n"},
      {"t = \"x\"\n", {"t"}, "a\n", "t = \"a\\n\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Document doc = open(c.text);
    const EditError err = doc.Set(c.path, c.value);
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(doc.Text(), c.expected);
  }
}

// A key added under a key of a section header that is not its last (a of a b { }) goes into
// that key's block: the header is split, so that the block stays one block and does not become
// a repeated one. What tuk json shows is the old tree with the one entry added.
TEST(Document, SetUnderASectionHeaderSplitsIt) {
  const struct {
    std::string_view text;
    std::vector<std::string_view> path;
    std::string_view expected;
  } cases[] = {
      {"a b { x = 1 }\n", {"a", "y"}, "a { b { x = 1 } y = 2 }\n"},
      {"a b c { x = 1 } # c\n", {"a", "b", "y"}, "a b { c { x = 1 } y = 2 } # c\n"},
      {"a /* k */ b {}\n", {"a", "y"}, "a { /* k */ b {} y = 2 }\n"},
      {"a b { x = 1 }\n", {"a", "n", "y"}, "a {\n  b { x = 1 }\n  n {\n    y = 2\n  }\n}\n"},
      // Over lines, one level in; a blank line gets no indentation.
      {"top {\n\ta b {\n\t\tx = 1\n\n\t\tz = <<E\n  h\nE\n\t}\n}\n",
       {"top", "a", "y"},
       "top {\n\ta {\n\t\tb {\n\t\t\tx = 1\n\n\t\t\tz = <<E\n  h\nE\n\t\t}\n\t\ty = 2\n\t}\n}\n"},
      {"a b {\r\n  x = 1\r\n}\r\n",
       {"a", "y"},
       "a {\r\n  b {\r\n    x = 1\r\n  }\r\n  y = 2\r\n}\r\n"},
      // Repeated and labelled blocks: the first, which the path reaches, gets the key.
      {"s \"x\" { p = 1 }\ns \"y\" { p = 2 }\n",
       {"s", "z"},
       "s { \"x\" { p = 1 } z = 2 }\ns \"y\" { p = 2 }\n"},
      {"a b { x = 1 }\na c { y = 1 }\n", {"a", "d"}, "a { b { x = 1 } d = 2 }\na c { y = 1 }\n"},
      {"a b { x = 1 }\na b { y = 1 }\n", {"a", "b", "z"}, "a b { x = 1 z = 2 }\na b { y = 1 }\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (const bool add : {false, true}) {
      Document doc = open(c.text);
      const EditError err = add ? doc.Add(DocPath(c.path), 2) : doc.Set(DocPath(c.path), 2);
      ASSERT_FALSE(err) << *err;
      EXPECT_EQ(doc.Text(), c.expected);
      // The first block the path reaches holds the key itself, and without it the tree is the
      // old one.
      const std::span<const std::string_view> block(c.path.data(), c.path.size() - 1);
      const Object* reached = doc.Root().Walk(block).node;
      ASSERT_TRUE(reached);
      EXPECT_TRUE(reached->Get(c.path.back(), false));
      std::size_t made = 1;  // the keys up to the first that was not there
      while (Parse(c.text).root->Walk(std::span(c.path.data(), made)).node)
        ++made;
      ASSERT_FALSE(doc.Remove(DocPath(std::span(c.path.data(), made))));
      EXPECT_EQ(ToJson(doc.Root()), ToJson(*Parse(c.text).root));
    }
  }
}

// Removing a list element keeps the comments of the elements that stay: those after a comma
// stand before the next element, those on a line of the element before it are its own.
TEST(Document, RemovingAListElementKeepsTheOthersComments) {
  const struct {
    std::string_view text;
    std::string_view index;
    std::string_view expected;
  } cases[] = {
      {"l = [1, /* before2 */ 2]\n", "0", "l = [/* before2 */ 2]\n"},
      {"m = [1, 2, /* in */ 3]\n", "1", "m = [1, /* in */ 3]\n"},
      {"l = [1 /* one */, 2]\n", "0", "l = [2]\n"},
      {"l = [1 /* one */, 2]\n", "1", "l = [1 /* one */]\n"},
      {"l = [1, /* two */ 2]\n", "1", "l = [1]\n"},
      {"l = [1, /* a */ 2, /* b */ 3,]\n", "2", "l = [1, /* a */ 2,]\n"},
      {"l = [1, # one\n  2]\n", "1", "l = [1 # one\n]\n"},
      {"l = [1, // one\n  /* two */ 2]\n", "1", "l = [1 // one\n]\n"},
      {"l = [\n  1, 2, # two\n  3,\n]\n", "1", "l = [\n  1,\n  3,\n]\n"},
      {"l = [\n  1, 2,\n  # before3\n  3\n]\n", "1", "l = [\n  1,\n  # before3\n  3\n]\n"},
      {"l = [\n  1, # one\n  2\n]\n", "1", "l = [\n  1 # one\n]\n"},
      {"l = [\n  1, # one\n  // before2\n  2,\n  3\n]\n", "0",
       "l = [\n  // before2\n  2,\n  3\n]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Document doc = open(c.text);
    const EditError err = doc.Remove({doc.Root().Get("l") ? "l" : "m", c.index});
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(doc.Text(), c.expected);
  }
}

TEST(Document, RefusesWhatItCannotDoAndChangesNothing) {
  const struct {
    Edit edit;
    std::string_view error;
  } cases[] = {
      {[](Document& d) {
         return d.Set({"port", "x"}, 1);
       },
       "cannot set \"port\" > \"x\": \"port\" is an integer, which holds no keys"},
      {[](Document& d) {
         return d.Set({"hosts", "5"}, 1);
       },
       "cannot set \"hosts\" > \"5\": \"hosts\" is a list with no element \"5\""},
      {[](Document& d) {
         return d.Set({"hosts", "0"}, ValueText::Parsed("[1]"));
       },
       "a list holds numbers, strings, booleans and null, not a list"},
      {[](Document& d) { return d.Set({"port"}, ValueText::Parsed("[1,")); },
       "\"[1,\" is not one tuk value"},
      {[](Document& d) { return d.Set({"port"}, ValueText::Parsed("1 b = 2")); },
       "\"1 b = 2\" is not one tuk value"},
      {[](Document& d) { return d.Set({}, 1); }, "the path is empty: it names no entry"},
      {[](Document& d) {
         return d.Remove({"nope", "x"});
       },
       "not found: \"nope\" > \"x\""},
      {[](Document& d) { return d.Insert({"port"}, 0, 1); }, "\"port\" is an integer, not a list"},
      {[](Document& d) { return d.Insert({"hosts"}, 3, 1); },
       "index 3 is past the end of \"hosts\", which has 2 elements"},
      {[](Document& d) { return d.Rename({"port"}, "name"); },
       "cannot rename \"port\": its block has a key \"name\" already"},
      {[](Document& d) {
         return d.Rename({"hosts", "0"}, "x");
       },
       "\"hosts\" > \"0\" is an element of a list, which has no key"},
      {[](Document& d) { return d.Set({"port"}, std::uint64_t(1) << 63); },
       "9223372036854775808 is beyond what a tuk integer holds"},
      {[](Document& d) { return d.Set({"port"}, INT64_MIN); },
       "-9223372036854775808 is beyond what a tuk integer holds"},
      {[](Document& d) { return d.Set({"port"}, 0.0 / 0.0); }, "NaN has no tuk text"},
      {[](Document& d) { return d.Set({"port"}, std::string_view("a\0b", 3)); },
       "a text with a code point 0 has no tuk text"},
      {[](Document& d) { return d.Set({"port"}, "\xff"); },
       "a text that is not UTF-8 has no tuk text"},
      {[](Document& d) { return d.Set({"port"}, "${"); },
       "a text with a \"${\" left open has no tuk text unless it ends with a line end"},
      {[](Document& d) {
         const Document other = open("a { b = 1 }\n");
         return d.Set(*other.Root().Get("a"), {"b"}, 2);
       },
       "the node is not one of this document's tree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    Document doc = open(kMessy);
    const EditError err = c.edit(doc);
    ASSERT_TRUE(err);
    EXPECT_EQ(*err, c.error);
    EXPECT_EQ(doc.Text(), kMessy);
  }
}

TEST(Document, OpensAsParseReads) {
  const DocumentResult bad = Document::Parse("a = [1,\n");
  ASSERT_TRUE(bad.err);
  EXPECT_EQ(bad.err->message, Parse("a = [1,\n").err->message);
  const DocumentResult nul = Document::Parse(std::string("a = 1\n  b = 2 \0x", 16));
  ASSERT_TRUE(nul.err);
  EXPECT_EQ(nul.err->message, "Line 2, column 9: a document cannot hold a code point 0");
  // Columns count code points, as the lexer's do.
  const DocumentResult wide = Document::Parse(std::string("\xc3\xa9 = 1 \0", 9));
  ASSERT_TRUE(wide.err);
  EXPECT_EQ(wide.err->column, 7);
  EXPECT_EQ(open(kMessy).Text(), kMessy);
}

// Every node of a tree, by the path that Walk follows to it first (a later node of a key given
// several times is reached by no path, and left out).
void pathsOf(const Object& node, std::vector<std::string>& path,
             std::vector<std::vector<std::string>>& out) {
  const auto* items = std::get_if<ObjectList>(&node.Value);
  if (!items) return;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const Object& child = *(*items)[i];
    path.push_back(node.Type == ValueTypeList ? std::to_string(i) : std::string(child.Key));
    out.push_back(path);
    if (path.size() < 8) pathsOf(child, path, out);
    path.pop_back();
  }
}

// The node that Walk finds at steps in the text's tree, by value (its lists dangle).
Object node(const std::string& text, const std::vector<std::string_view>& steps) {
  return *Parse(text).root->Walk(steps).node;
}

// Whether longer is shorter with bytes put in at one place: all else unchanged.
bool insertedInto(std::string_view shorter, std::string_view longer) {
  std::size_t prefix = 0;
  while (prefix < shorter.size() && shorter[prefix] == longer[prefix])
    ++prefix;
  return longer.ends_with(shorter.substr(prefix));
}

// Whether longer holds every byte of shorter in order: bytes were only put in.
bool keptIn(std::string_view shorter, std::string_view longer) {
  std::size_t i = 0;
  for (const char c : longer) {
    if (i < shorter.size() && shorter[i] == c) ++i;
  }
  return i == shorter.size();
}

std::vector<std::string_view> views(const std::vector<std::string>& path) {
  return {path.begin(), path.end()};
}

// On every fixture of the repository: each node set to a new value, then removed, then a key
// added to each block and removed again. An edit is never refused on a text that parses, what
// it asks for reads back, and an added entry that is removed again gives back the text.
TEST(Document, EveryNodeOfEveryFixtureEdits) {
  std::vector<std::filesystem::path> files;
  for (const char* dir : {"examples", "tests/cli/inputs"}) {
    for (const auto& f :
         std::filesystem::recursive_directory_iterator(std::string(TUK_SOURCE_DIR) + "/" + dir)) {
      if (f.path().extension() == ".tuk") files.push_back(f.path());
    }
  }
  ASSERT_GT(files.size(), 10u);
  std::size_t edits = 0;
  for (const auto& file : files) {
    const std::string text = test::readFile(file.string());
    if (Parse(text).err || text.find('\0') != std::string::npos) continue;
    SCOPED_TRACE(file.string());
    std::vector<std::vector<std::string>> paths;
    std::vector<std::string> path;
    pathsOf(*Parse(text).root, path, paths);
    for (const auto& p : paths) {
      SCOPED_TRACE(::testing::PrintToString(p));
      const std::vector<std::string_view> steps = views(p);
      const std::string comments = commentsOf(text);
      {
        Document doc = open(text);
        const EditError err = doc.Set(DocPath(steps), "new");
        ASSERT_FALSE(err) << *err;
        EXPECT_EQ(doc.Root().Walk(steps).node->AsString().value_or(""), "new");
      }
      {
        Document doc = open(text);
        const Object* node = doc.Root().Walk(steps).node;
        const bool lone = !node->Next && node->Type != ValueTypeList;
        const EditError err = doc.Remove(DocPath(steps));
        ASSERT_FALSE(err) << *err;
        if (lone && p.size() == 1) {
          EXPECT_FALSE(doc.Root().Walk(steps).node);
        }
      }
      if (const Object block = node(text, steps); block.Type == ValueTypeObject) {
        Document doc = open(text);
        std::vector<std::string_view> added = steps;
        added.push_back("added-key");
        ASSERT_FALSE(doc.Set(DocPath(added), 7));
        EXPECT_EQ(doc.Root().Walk(added).node->AsInt().value_or(0), 7);
        EXPECT_EQ(commentsOf(doc.Text()), comments);
        const std::string grown = doc.Text();
        EXPECT_TRUE(keptIn(text, grown));
        ASSERT_FALSE(doc.Remove(DocPath(added)));
        EXPECT_TRUE(keptIn(doc.Text(), grown));
        // Without the key the tree is the old one: the key went into the block the path
        // reached, which stayed one block.
        EXPECT_EQ(ToJson(doc.Root()), ToJson(*Parse(text).root));
        // In a block that had entries, the text is as it was when the entry went in at one
        // place (an empty one stays opened, a section made for the key stays, a split header
        // stays split).
        if (std::holds_alternative<ObjectList>(block.Value) && grown.size() - text.size() < 20 &&
            insertedInto(text, grown)) {
          EXPECT_EQ(doc.Text(), text);
        }
      }
      edits += 3;
    }
  }
  EXPECT_GT(edits, 100u);
}

}  // namespace
}  // namespace tuk
