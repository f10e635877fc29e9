// Completion: the keys, values and labels a schema allows at a cursor.
#include "lsp/completion.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "service_schema.hpp"

namespace tuk::lsp {
namespace {

// The labels of a completion in the order its sort texts give.
std::string labels(Completion c) {
  std::ranges::stable_sort(c.items, {}, &CompletionItem::sortText);
  std::string out;
  for (const CompletionItem& item : c.items)
    out += (out.empty() ? "" : " ") + item.label;
  return out;
}

Completion at(std::string_view marked, bool snippets = true) {
  const auto [text, offset] = fixture::marked(marked);
  return complete(text, offset, fixture::serviceSchema(), snippets);
}

TEST(Completion, OffersWhatTheSchemaAllowsThere) {
  const struct {
    std::string_view marked;
    std::string labels;
  } cases[] = {
      // Keys: required first, then the schema's order; given keys left out, but not one that
      // may be given again (a labelled field).
      {"^", "name debug mode tls service old"},
      {"name = \"h\"\nservice \"web\" { port = 1 }\n^\nold = 2", "debug mode tls service"},
      {"tls {\n  ^\n}", "cert ciphers"},
      {"tls {\n  cert = \"x\"\n  ci^\n}", "ciphers"},
      {"service \"web\" {\n  ^", "port hosts"},
      // Values: the default first, then the enumeration or the booleans.
      {"mode = ^", "\"dev\" \"prod\""},
      {"debug = ^", "false true"},
      {"tls { ciphers = [\"a\", ^] }", "\"a\" \"b\""},
      // A labelled key's labels.
      {"service ^", "\"web\" \"db\""},
      {"service \"w^", "\"web\" \"db\""},
      // Nothing where the schema knows nothing, nor in a comment.
      {"nope { ^", ""},
      {"name = ^", ""},
      {"a = 1 # ^", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marked);
    EXPECT_EQ(labels(at(c.marked)), c.labels);
  }
}

TEST(Completion, InsertsTheShapeOfEachField) {
  const struct {
    std::string_view label;
    std::string detail;
    std::string snippet;
    std::string plain;
  } cases[] = {
      {"name", "string", "name = \"$1\"", "name = "},
      {"debug", "boolean", "debug = ${1:false}", "debug = "},
      {"mode", "string", "mode = ${1:\"dev\"}", "mode = "},
      {"tls", "block", "tls {\n  cert = \"$1\"\n}", "tls {\n}"},
      {"service", "Service", "service \"$1\" {\n  port = $2\n}", "service \"\" {\n}"},
      {"old", "integer", "old = $1", "old = "},
  };
  const Completion snippets = at("^");
  const Completion plain = at("^", false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto s = std::ranges::find(snippets.items, c.label, &CompletionItem::label);
    const auto p = std::ranges::find(plain.items, c.label, &CompletionItem::label);
    ASSERT_NE(s, snippets.items.end());
    ASSERT_NE(p, plain.items.end());
    EXPECT_EQ(s->detail, c.detail);
    EXPECT_EQ(s->insertText, c.snippet);
    EXPECT_TRUE(s->snippet);
    EXPECT_EQ(p->insertText, c.plain);
    EXPECT_FALSE(p->snippet);
  }
}

TEST(Completion, DescribesTypesAndValues) {
  const Completion keys = at("service \"web\" { ^ }");
  ASSERT_EQ(keys.items.size(), 2u);
  EXPECT_EQ(keys.items[0].detail, "integer 1..65535");
  EXPECT_EQ(keys.items[0].documentation, "`integer 1..65535`, required\n\nWhere it listens.");
  EXPECT_EQ(keys.items[1].detail, "list of string, ..8 elements");

  const Completion values = at("mode = \"p^\"");
  ASSERT_EQ(values.items.size(), 2u);
  EXPECT_EQ(values.items[0].documentation, "Reloads on change.");
  EXPECT_EQ(values.items[0].detail, "default");
  // The word being typed, a string here, is what an item replaces.
  EXPECT_EQ(values.replace.end - values.replace.begin, 3u);
}

}  // namespace
}  // namespace tuk::lsp
