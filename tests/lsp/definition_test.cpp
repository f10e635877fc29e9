// Go to definition: from a key to its field in the schema file, and within a schema from a
// type's name to the named type.
#include "lsp/definition.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "service_schema.hpp"

namespace tuk::lsp {
namespace {

std::string_view cut(std::string_view text, ByteRange r) {
  return text.substr(r.begin, r.end - r.begin);
}

TEST(Definition, GoesFromAKeyToItsFieldInTheSchema) {
  const DocumentSchema schema{.schema = &fixture::serviceSchema(),
                              .isSchema = false,
                              .path = "/s.schema.tuk",
                              .uri = "file:///s.schema.tuk",
                              .text = fixture::kServiceSchema,
                              .failure = {}};
  const struct {
    std::string_view marked;
    std::string target;  // the line of the schema the field's place is on; "" for none
  } cases[] = {
      {"service \"web\" { p^ort = 1 }", "  field \"port\" {"},
      {"service \"web\" { port = ^1 }", "  field \"port\" {"},
      {"servi^ce \"web\" { }", "field \"service\" {"},
      {"tls { ^cert = \"c\" }", "  field \"cert\" {"},
      {"^nope = 1", ""},
      {"a = 1 # ^", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marked);
    const auto [text, offset] = fixture::marked(c.marked);
    const std::optional<Definition> d = definition(text, offset, schema);
    if (c.target.empty()) {
      EXPECT_FALSE(d);
      continue;
    }
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->inSchemaFile);
    const std::string_view s = fixture::kServiceSchema;
    const std::size_t lineStart = s.rfind('\n', d->range.begin) + 1;
    EXPECT_EQ(s.substr(lineStart, s.find('\n', lineStart) - lineStart), c.target);
  }
}

TEST(Definition, GoesFromATypesNameToTheNamedType) {
  const DocumentSchema schema{.schema = &Schema::OfSchemas(),
                              .isSchema = true,
                              .path = {},
                              .uri = {},
                              .text = {},
                              .failure = {}};
  const std::string text =
      "field \"s\" { type = \"Service\" }\ntype \"Other\" { type = \"block\" }\n"
      "type \"Service\" { type = \"Other\" }\n";
  const std::optional<Definition> d = definition(text, text.find("Service"), schema);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->inSchemaFile);
  EXPECT_EQ(cut(text, d->range), "type \"Service\"");
  const std::optional<Definition> other = definition(text, text.rfind("Other"), schema);
  ASSERT_TRUE(other);
  EXPECT_EQ(cut(text, other->range), "type \"Other\"");
  // A kind is not a named type, nor is a key one.
  EXPECT_FALSE(definition(text, text.find("block"), schema));
  EXPECT_FALSE(definition(text, text.find("field"), schema));
}

}  // namespace
}  // namespace tuk::lsp
