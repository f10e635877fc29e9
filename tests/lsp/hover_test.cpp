// Hover: the path to a key or value, what the value is, and how often its body gives the key.
#include "lsp/hover.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "service_schema.hpp"
#include "test_texts.hpp"

namespace tuk::lsp {
namespace {

using test::repeat;

struct HoverCase {
  std::string_view marked;  // the text, with "^" at the offset (taken out of it)
  std::string markdown;     // "" for no hover
  std::string range;        // what its range covers
};

TEST(Hover, NamesThePathAndTheKind) {
  const HoverCase cases[] = {
      // Keys and values of a section.
      {"service \"web\" {\n  ^port = 80\n}", "`service.web.port`: integer", "port"},
      {"service \"web\" {\n  port = 8^0\n}", "`service.web.port`: integer", "80"},
      {"service \"w^eb\" {\n  port = 80\n}", "`service.web`: block", "\"web\""},
      {"^service \"web\" {\n  port = 80\n}", "`service`: block", "service"},
      {"service \"web\" {\n  port = 80\n^}", "`service.web`: block", "}"},
      // Every kind of value; a scalar of several tokens is one range.
      {"a { x = - 1e^-3 }", "`a.x`: float", "- 1e-3"},
      {"x = -^-7", "`x`: integer", "--7"},
      {"s = \"t^\"", "`s`: string", "\"t\""},
      {"h = <<E\nl^ine\nE\n", "`h`: string", "<<E\nline\nE"},
      {"b = ^true", "`b`: boolean", "true"},
      {"n = nu^ll", "`n`: null", "null"},
      {"o = ^{}", "`o`: block", "{"},
      // Lists, their elements by index.
      {"retry = [1, 2.^5]", "`retry[1]`: float", "2.5"},
      {"retry = ^[1, 2.5]", "`retry`: list of 2", "["},
      {"retry = [1^, 2.5]", "`retry`: list of 2", ","},
      {"r^etry = []", "`retry`: list of 0", "retry"},
      // Keys given more than once in one body, quoted or not.
      {"a = 1\n^\"a\" = 2\nb = 3", "`a`: integer, one of 2 in this body", "\"a\""},
      {"s {}\ns ^{}\nt { s {} }\ns { x = 1 }", "`s`: block, one of 3 in this body", "{"},
      {"allow \"x\" {}\nallow ^\"y\" {}", "`allow.y`: block", "\"y\""},
      {"allow \"x\" {}\nal^low \"y\" {}", "`allow`: block, one of 2 in this body", "allow"},
      // Keys that are not plain words are quoted; backticks do not end the code.
      {"\"any key\" { \"a.b\" = ^true }", "`\"any key\".\"a.b\"`: boolean", "true"},
      {"\"any key\" { \"c\" = ^null }", "`\"any key\".c`: null", "null"},
      {"\"tr^ue\" = 1", "`\"true\"`: integer", "\"true\""},
      {"\"a`b\" = ^1", "`` \"a`b\" ``: integer", "1"},
      {"\"q\\\"^\" = 1", "`\"q\\\"\"`: integer", "\"q\\\"\""},
      // CRLF line ends.
      {"a {\r\n  b = ^1\r\n}\r\n", "`a.b`: integer", "1"},
      // Nothing off the keys and values.
      {"a ^= 1", "", ""},
      {"a =^ 1", "", ""},
      {"a = 1 # ^c", "", ""},
      {"a = 1\n^", "", ""},
  };
  for (const HoverCase& c : cases) {
    SCOPED_TRACE(c.marked);
    std::string text(c.marked);
    const std::size_t offset = text.find('^');
    text.erase(offset, 1);
    const std::optional<Hover> h = hover(text, offset);
    if (c.markdown.empty()) {
      EXPECT_FALSE(h);
      continue;
    }
    ASSERT_TRUE(h);
    EXPECT_EQ(h->markdown, c.markdown);
    EXPECT_EQ(text.substr(h->range.begin, h->range.end - h->range.begin), c.range);
  }
}

// 100,000 bodies deep: the path shows its innermost 64 keys.
TEST(Hover, CutsADeepPath) {
  constexpr std::size_t kDepth = 100000;
  const std::string text = repeat("a {", kDepth) + "x = 1" + repeat("}", kDepth);
  const std::optional<Hover> h = hover(text, text.find('x'));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->markdown, "`…" + repeat("a.", 63) + "x`: integer");
}

TEST(Hover, IsNothingForABrokenText) {
  EXPECT_FALSE(hover("a = 1 b", 0));
  EXPECT_FALSE(hover("a { b = 1", 4));
}

// With a schema, a key it has a field for shows the field: on the key, its labels and its value.
TEST(Hover, ShowsWhatTheSchemaSaysOfAKey) {
  const std::string port = "\n\n---\n\n`integer 1..65535`, required\n\nWhere it listens.";
  const std::string service =
      "\n\n---\n\n`Service`\n\nlabelled\n\none of:\n- `\"web\"`: The front.\n- `\"db\"`";
  const struct {
    std::string_view marked;
    std::string markdown;
  } cases[] = {
      {"service \"web\" {\n  ^port = 80\n}", "`service.web.port`: integer" + port},
      {"service \"web\" {\n  port = 8^0\n}", "`service.web.port`: integer" + port},
      {"^service \"web\" {\n  port = 80\n}", "`service`: block" + service},
      {"mode = ^\"prod\"",
       "`mode`: string\n\n---\n\n`string`\n\ndefault: `\"dev\"`\n\none of:\n"
       "- `\"dev\"`: Reloads on change.\n- `\"prod\"`"},
      {"^old = 1", "`old`: integer\n\n---\n\n`integer`\n\n**deprecated**: use mode"},
      // A key the schema does not know shows what it shows without one.
      {"^extra = 1", "`extra`: integer"},
      {"tls { ^x = 1 }", "`tls.x`: integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marked);
    const auto [text, offset] = fixture::marked(c.marked);
    const std::optional<Hover> h = hover(text, offset, &fixture::serviceSchema());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->markdown, c.markdown);
  }
}

}  // namespace
}  // namespace tuk::lsp
