#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tuk/error.hpp"
#include "tuk/object.hpp"
#include "tuk/position.hpp"
#include "tuk/schema_export.hpp"

// Schemas: what a configuration may hold, written in tuk itself. A schema's text is a block's
// description (its fields, what else it takes) plus named types:
//
//   doc = "A host's services."
//   field "service" {
//     type = "Service"
//     label { pattern = "^[a-z][a-z0-9-]*$" }
//   }
//   type "Service" {
//     type = "block"
//     field "port" { type = "integer"  required = true  min = 1  max = 65535 }
//     field "mode" {
//       type = "string"
//       default = "dev"
//       enum "dev" { doc = "Reloads on change." }
//       enum "prod" { }
//     }
//     field "timeout" { type = "duration"  min = "1ms" }
//     field "hosts" { type = "list"  items { type = "string" }  max = 8 }
//   }
//
// The rules are the README's "Schemas" section; the schema of schemas (OfSchemas) says the same
// in the language itself, and every schema is checked against it before it is read.
//
// This is a library of its own (CMake target tuk::schema), as its patterns are matched by RE2,
// in time linear in the text; the core library needs nothing but the standard library.
namespace re2 {
class RE2;
}

namespace tuk {

// What a value is, as a schema names it ("integer"...). Any takes every value, Float takes an
// integer too, Duration a number of seconds or a text of numbers with units ("1m30s"), List a
// list whose elements are all of one type, Block a block (a body in braces).
enum class SchemaKind : std::uint8_t {
  Any,
  String,
  Integer,
  Float,
  Boolean,
  Null,
  Duration,
  List,
  Block
};

// The name a schema writes for a kind: "any", "string", "integer", "float", "boolean", "null",
// "duration", "list", "block".
TUK_SCHEMA_API std::string_view SchemaKindName(SchemaKind kind);

// A lower or upper limit: of a number's value, a duration's seconds, or a string's length in
// code points, a list's in elements, a repeated field's count of nodes.
struct SchemaBound {
  std::string text;                   // as the schema writes it: "65535", "1.5", "30s"
  double value = 0;                   // the limit, in seconds for a duration
  std::optional<std::int64_t> whole;  // the limit exactly, when it is a whole number
};

// One value of an enumeration, with its own documentation.
struct SchemaEnumValue {
  std::string value;
  std::string doc;
  Position pos;  // where the schema names the value
};

struct SchemaField;

// What a value must be. A named type (type "Port" { ... }) is one; so is each field's type that
// the schema writes in place. A field whose type names another type shares that type: types
// never copy each other, so a type may hold itself through its fields (a tree of blocks).
struct TUK_SCHEMA_API SchemaType {
  SchemaKind kind = SchemaKind::Any;
  std::string name;  // a named type's name; empty for a type written in place
  std::string doc;
  Position pos;  // where the schema writes it: the key of its type or field entry

  // Numbers and durations: the value's limits; strings: their length's; lists: their count's.
  std::optional<SchemaBound> min, max;
  // Strings: a regular expression (RE2's syntax) that must match the whole string.
  std::string pattern;
  std::shared_ptr<const re2::RE2> regex;  // pattern, compiled
  // Strings: the values allowed, in the schema's order; empty when any is.
  std::vector<SchemaEnumValue> values;
  // Lists: the type of every element.
  const SchemaType* items = nullptr;
  // Blocks: the fields, in the schema's order, and what any other key must hold: null for a
  // closed block, where any other key is a problem.
  std::vector<const SchemaField*> fields;
  const SchemaField* other = nullptr;

  // The field of this block with this key, or null.
  const SchemaField* Field(std::string_view key) const noexcept;
  // The enumeration's value, or null.
  const SchemaEnumValue* Value(std::string_view value) const noexcept;

  // Filled in by the loader: the fields by key.
  struct Index;
  std::shared_ptr<const Index> index;
};

// A key that a block may hold, and what its nodes must be.
struct TUK_SCHEMA_API SchemaField {
  std::string key;  // empty for a block's other keys
  std::string doc;  // the field's doc, else its type's
  Position pos;     // where the schema writes the field (its field entry)
  const SchemaType* type = nullptr;
  bool required = false;
  // The value the program uses when the key is not given, as the schema writes it (a node of the
  // schema's own tree), or null.
  const Object* defaultValue = nullptr;
  // Given, a use of the key is a warning with this text.
  std::optional<std::string> deprecated;
  // How many nodes of the key a block may hold: a field without repeat at most one, a labelled
  // field or one with repeat any number unless repeat's min and max say otherwise.
  std::size_t minCount = 0;
  std::size_t maxCount = 1;
  // A labelled field (service "web" { }): what its labels must be, a string type; null for a
  // field without labels.
  const SchemaType* label = nullptr;
};

// One thing wrong with a document (or a schema) by the rules of a schema.
struct TUK_SCHEMA_API SchemaProblem {
  // The keys from the root down to the node, joined by '.', labels as keys, the elements of a
  // list and the nodes of a key given several times as [i]: "service.checkout.port". A key that
  // is not made only of ASCII letters, digits, '_' and '-' is quoted.
  std::string path;
  // The place to show: the node's key, or the element of a list; for a missing key, the block
  // that lacks it. Unknown (line 0) for the count of problems past the cap.
  Position pos;
  // What was expected and what was found, in words: "expected an integer; found a string",
  // "must be at most 65535; found 70000", "unknown key \"prot\"".
  std::string message;
  // A change that mends it, or empty: "did you mean \"port\"?".
  std::string help;
  // A use of a deprecated field: worth saying, but no failure.
  bool warning = false;
  // The schema's field that the problem is about, when there is one (for an editor's "go to").
  const SchemaField* field = nullptr;

  // "line 12, column 10: service.checkout.port: must be at most 65535; found 70000", the place
  // and the path left out where unknown or empty, help after "; ".
  std::string text() const;
};

struct SchemaLoad;

// What may be asked of a validation.
struct ValidateOptions {
  // Problems reported in document order; past them one more counts the rest ("and 4001 more
  // problems"), as Decode does.
  std::size_t maxProblems = 1000;
};

// A loaded schema: immutable, cheap to copy (copies share it), safe to use from many threads.
class TUK_SCHEMA_API Schema {
 public:
  // Loads a schema from its text: the text is parsed, checked against the schema of schemas, and
  // its types are resolved. A text that does not parse gives SchemaLoad::err; one that breaks a
  // rule gives SchemaLoad::problems, at their places in the text (a type named twice or never
  // defined, types that only name each other in a circle, a pattern RE2 refuses, min above max).
  static SchemaLoad Load(std::string_view text);

  // The schema of schemas, and its text: what every schema is checked against.
  static const Schema& OfSchemas();
  static std::string_view OfSchemasText();

  // The type of the whole document: a block.
  const SchemaType& Root() const noexcept;
  // The schema's doc (its top-level doc entry).
  std::string_view Doc() const noexcept;
  // The named types in the schema's order, and one by name (null when there is none).
  std::span<const SchemaType* const> Types() const noexcept;
  const SchemaType* Type(std::string_view name) const noexcept;

  // Every problem of a parsed document by this schema, in document order (see ValidateOptions).
  // Time and memory are linear in the document and the schema; no recursion follows either's
  // depth.
  std::vector<SchemaProblem> Validate(const Object& root,
                                      const ValidateOptions& options = {}) const;

  // Where a way of keys from the document's root leads in the schema, for editors: each step is
  // a key of a block, or after a labelled field's key, a label. field is the last field reached
  // (null at the root), type the type of the value there (the root's for no steps), and label is
  // true when the way ended on a labelled field's key, whose label comes next (type is then the
  // label's type). Both null when a step leads nowhere the schema knows.
  struct Place {
    const SchemaField* field = nullptr;
    const SchemaType* type = nullptr;
    bool label = false;
  };
  Place Find(std::span<const std::string_view> keys) const;

  // The schema text's parsed tree, which defaultValue nodes and positions refer to.
  const Object& Tree() const noexcept;

  struct Impl;

 private:
  // Builds schemas from their texts.
  friend class SchemaLoader;

  explicit Schema(std::shared_ptr<const Impl> impl) noexcept : impl_(std::move(impl)) {}
  std::shared_ptr<const Impl> impl_;
};

// What Schema::Load returns: a schema, or why there is none.
struct SchemaLoad {
  std::optional<Schema> schema;
  std::optional<Error> err;             // the text does not parse
  std::vector<SchemaProblem> problems;  // it parses but breaks the rules of schemas
};

}  // namespace tuk
