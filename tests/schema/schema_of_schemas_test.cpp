#include <gtest/gtest.h>

#include "tuk/parse.hpp"
#include "tuk/schema.hpp"

namespace tuk::schema_of_schemas_test {

// The schema of schemas, read without being checked, holds itself to its own rules: its text
// has no problem by it, and loads as any schema does.
TEST(SchemaOfSchemas, ChecksItself) {
  const ParseResult parsed = Parse(Schema::OfSchemasText());
  ASSERT_FALSE(parsed.err);
  for (const SchemaProblem& p : Schema::OfSchemas().Validate(*parsed.root))
    ADD_FAILURE() << p.text();
  const SchemaLoad load = Schema::Load(Schema::OfSchemasText());
  for (const SchemaProblem& p : load.problems)
    ADD_FAILURE() << p.text();
  ASSERT_TRUE(load.schema);
  EXPECT_EQ(load.schema->Types().size(), Schema::OfSchemas().Types().size());
}

}  // namespace tuk::schema_of_schemas_test
