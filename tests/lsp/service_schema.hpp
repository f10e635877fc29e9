#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "tuk/schema.hpp"

namespace tuk::lsp::fixture {

// A small schema with a field of every shape the editor treats apart: required, with a default,
// an enumeration, a block, a list of an enumeration, a labelled field of a named type, a
// deprecated one.
inline constexpr std::string_view kServiceSchema = R"(doc = "A host's services."
field "name" {
  type = "string"
  required = true
  doc = "The host's name."
}
field "debug" {
  type = "boolean"
  default = false
}
field "mode" {
  type = "string"
  default = "dev"
  enum "dev" { doc = "Reloads on change." }
  enum "prod" { }
}
field "tls" {
  type = "block"
  field "cert" {
    type = "string"
    required = true
  }
  field "ciphers" {
    type = "list"
    items {
      type = "string"
      enum "a" { }
      enum "b" { }
    }
  }
}
field "service" {
  type = "Service"
  label {
    enum "web" { doc = "The front." }
    enum "db" { }
  }
}
field "old" {
  type = "integer"
  deprecated = "use mode"
}
type "Service" {
  type = "block"
  field "port" {
    type = "integer"
    required = true
    min = 1
    max = 65535
    doc = "Where it listens."
  }
  field "hosts" {
    type = "list"
    items { type = "string" }
    max = 8
  }
}
)";

// The schema above, loaded once.
inline const Schema& serviceSchema() {
  static const Schema schema = [] {
    SchemaLoad load = Schema::Load(kServiceSchema);
    EXPECT_FALSE(load.err);
    EXPECT_TRUE(load.problems.empty()) << load.problems.front().text();
    return std::move(*load.schema);
  }();
  return schema;
}

// A text with "^" at an offset: the text without it, and the offset.
inline std::pair<std::string, std::size_t> marked(std::string_view text) {
  std::string s(text);
  const std::size_t offset = s.find('^');
  s.erase(offset, 1);
  return {s, offset};
}

}  // namespace tuk::lsp::fixture
