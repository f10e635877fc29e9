#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "tuk/parse.hpp"
#include "tuk/schema.hpp"

namespace tuk::schema_texts {

// Loads a schema that must load; a failure names its problems.
inline std::optional<Schema> LoadOrFail(std::string_view text) {
  SchemaLoad load = Schema::Load(text);
  if (load.err) ADD_FAILURE() << load.err->message;
  for (const SchemaProblem& p : load.problems)
    ADD_FAILURE() << p.text();
  return load.schema;
}

// The problems of a schema that must not load, one a line.
inline std::string LoadProblems(std::string_view text) {
  const SchemaLoad load = Schema::Load(text);
  if (load.err) return "parse error: " + load.err->message;
  EXPECT_FALSE(load.schema) << "loaded: " << text;
  std::string out;
  for (const SchemaProblem& p : load.problems) {
    if (!out.empty()) out += '\n';
    out += p.text();
  }
  return out;
}

// The problems of a document by a schema, one a line, warnings marked "(warning) ".
inline std::string ProblemsOf(const Schema& schema, std::string_view doc,
                              const ValidateOptions& options = {}) {
  const ParseResult parsed = Parse(doc);
  if (parsed.err) return "parse error: " + parsed.err->message;
  std::string out;
  for (const SchemaProblem& p : schema.Validate(*parsed.root, options)) {
    if (!out.empty()) out += '\n';
    if (p.warning) out += "(warning) ";
    out += p.text();
  }
  return out;
}

// A document of two services, with each kind of field, and the schema it is written for.
inline constexpr std::string_view kServiceSchema = R"(doc = "A host's services."
field "service" {
  type = "Service"
  label { pattern = "[a-z][a-z0-9-]*" }
}
field "env" {
  type = "string"
  enum "dev" { doc = "Reloads on change." }
  enum "prod" { }
}
field "server" {
  type = "block"
  repeat { max = 2 }
  field "host" { type = "string" }
}
field "old" { type = "integer"  deprecated = "use new" }
field "new" { type = "integer" }
field "tags" {
  type = "list"
  items { type = "string"  min = 2 }
  max = 3
}
field "ratio" { type = "float"  min = 0  max = 1 }
field "nothing" { type = "null" }
field "flag" { type = "boolean" }
field "wait" { type = "duration" }
field "skew" { type = "duration"  min = "-1m" }
field "labels" {
  type = "block"
  other { type = "string" }
}
field "extra" { type = "any" }
type "Service" {
  type = "block"
  doc = "One service."
  field "port" { type = "integer"  required = true  min = 1  max = 65535 }
  field "mode" {
    type = "string"
    default = "dev"
    enum "dev" { }
    enum "prod" { }
  }
  field "timeout" { type = "duration"  min = "1ms" }
  field "name" { type = "string"  min = 3  max = 8  pattern = "[a-z]+" }
  field "hosts" {
    type = "list"
    items { type = "string" }
    max = 8
  }
}
)";

}  // namespace tuk::schema_texts
