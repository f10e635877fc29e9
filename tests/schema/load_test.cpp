/*
 * Loads broken schema texts and compares all that is reported, as one text, with the expected
 * lines of position, path and message. The rules covered run from plain syntax, through the keys a
 * schema may hold, to how names, kinds, limits, patterns and defaults fit together. Each row is a
 * whole schema loaded on its own, so no row depends on another. A change in the wording, the place
 * or the order of the problems fails the row it touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "schema_texts.hpp"

namespace tuk::load_test {

using schema_texts::LoadOrFail;
using schema_texts::LoadProblems;

// One broken schema and its full report. The views point at string literals, which live as long as
// the program, so a row owns nothing.
struct Case {
  // Printed when the row fails, to tell which rule broke; it takes no part in the comparison.
  std::string_view name;
  std::string_view schema;
  // The complete report, not an excerpt: a further problem that follows from the first would fail
  // the row. Several problems are joined by newlines with none after the last, as where a missing
  // type and the unknown key bogus are both reported.
  std::string_view problems;  // one a line
};

// A named type is followed to its kind before the rules are applied. A label on a field of type
// Port is refused because Port is an integer, and default = 0 is refused because Port has min = 1.
// Both are reported where the field uses the type, not where Port is defined. A limit beside a
// named type is refused even where its kind would allow one, as max is for an integer.
TEST(SchemaLoad, ReportsEachBrokenRuleAtItsPlace) {
  const Case cases[] = {
      {"parse error", "field \"a\" {", "parse error: Line 1, column 11: syntax error"},
      {"by the schema of schemas", "field \"a\" { }\nbogus = 1",
       "line 1, column 7: field.a: missing required key \"type\"\nline 2, column 1: bogus: unknown "
       "key \"bogus\""},
      {"unknown type", "field \"a\" { type = \"Sevrice\" }\ntype \"Service\" { type = \"block\" }",
       "line 1, column 13: field.a.type: unknown type \"Sevrice\"; did you mean \"Service\"?"},
      {"unknown kind", "field \"a\" { type = \"integr\" }",
       "line 1, column 13: field.a.type: unknown type \"integr\"; did you mean \"integer\"?"},
      {"kind as a name", "type \"string\" { type = \"block\" }",
       "line 1, column 6: type.string: \"string\" is a kind: a named type needs a name of its own"},
      {"type twice", "type \"A\" { type = \"block\" }\ntype \"A\" { type = \"string\" }",
       "line 2, column 6: type.A: label \"A\" is given more than once"},
      {"field twice", "field \"a\" { type = \"string\" }\nfield \"a\" { type = \"integer\" }",
       "line 2, column 7: field.a: label \"a\" is given more than once"},
      {"enum value twice",
       "field \"a\" {\n  type = \"string\"\n  enum \"x\" { }\n  enum \"x\" { }\n}",
       "line 4, column 8: field.a.enum.x: label \"x\" is given more than once"},
      {"label value twice",
       "field \"a\" {\n  type = \"block\"\n  label {\n    enum \"x\" { }\n    enum \"x\" { }\n  "
       "}\n}",
       "line 5, column 10: field.a.label.enum.x: label \"x\" is given more than once"},
      {"circle",
       "type \"B\" { type = \"C\" }\ntype \"A\" { type = \"B\" }\ntype \"C\" { type = \"A\" }\n"
       "type \"D\" { type = \"A\" }",
       "line 1, column 6: type.B: type \"B\" refers to itself: B -> C -> A -> B"},
      {"itself", "type \"A\" { type = \"A\" }",
       "line 1, column 6: type.A: type \"A\" refers to itself: A -> A"},
      {"pattern on an integer", "field \"a\" { type = \"integer\"  pattern = \"x\" }",
       "line 1, column 31: field.a.pattern: \"pattern\" does not go with the kind integer"},
      {"items on a block", "field \"a\" {\n  type = \"block\"\n  items { type = \"string\" }\n}",
       "line 3, column 3: field.a.items: \"items\" does not go with the kind block"},
      {"field on a string",
       "field \"a\" {\n  type = \"string\"\n  field \"b\" { type = \"string\" }\n}",
       "line 3, column 3: field.a.field: \"field\" does not go with the kind string"},
      {"limits on a boolean", "field \"a\" { type = \"boolean\"  min = 1 }",
       "line 1, column 31: field.a.min: \"min\" does not go with the kind boolean"},
      {"label on an integer", "field \"a\" {\n  type = \"integer\"\n  label { }\n}",
       "line 3, column 3: field.a.label: \"label\" does not go with the kind integer: a label "
       "names a block"},
      {"label on a named integer",
       "field \"a\" {\n  type = \"Port\"\n  label { }\n}\ntype \"Port\" { type = \"integer\" }",
       "line 3, column 3: field.a.label: \"label\" does not go with the kind integer: a label "
       "names a block"},
      {"limits added to a named type",
       "field \"a\" { type = \"Port\"  max = 5 }\ntype \"Port\" { type = \"integer\" }",
       "line 1, column 28: field.a.max: \"max\" cannot be added to the named type \"Port\": it "
       "belongs in the type's own definition"},
      {"items that are blocks", "field \"a\" {\n  type = \"list\"\n  items { type = \"block\" }\n}",
       "line 3, column 3: field.a.items: the items of a list cannot be of the kind block: lists "
       "hold scalars only"},
      {"items of a named list",
       "field \"a\" {\n  type = \"list\"\n  items { type = \"L\" }\n}\ntype \"L\" { type = "
       "\"list\" }",
       "line 3, column 3: field.a.items: the items of a list cannot be of the kind list: lists "
       "hold scalars only"},
      {"integer limit of a float", "field \"a\" { type = \"integer\"  min = 1.5 }",
       "line 1, column 31: field.a.min: \"min\" of an integer must be an integer; found a float "
       "1.5"},
      {"length limit below zero", "field \"a\" { type = \"string\"  min = -1 }",
       "line 1, column 30: field.a.min: \"min\" of a string must be a count (a whole number, 0 or "
       "more); found an integer -1"},
      {"length limit of a string", "field \"a\" { type = \"list\"  max = \"8\" }",
       "line 1, column 28: field.a.max: \"max\" of a list must be a count (a whole number, 0 or "
       "more); found a string \"8\""},
      {"duration limit", "field \"a\" { type = \"duration\"  min = \"soon\" }",
       "line 1, column 32: field.a.min: \"soon\" is not a duration: expected numbers with units, "
       "as \"1m30s\""},
      {"min above max", "field \"a\" { type = \"float\"  min = 2  max = 1.5 }",
       "line 1, column 29: field.a.min: \"min\" 2 is above \"max\" 1.5"},
      {"duration min above max", "field \"a\" { type = \"duration\"  min = \"1m\"  max = 30 }",
       "line 1, column 32: field.a.min: \"min\" 1m is above \"max\" 30s"},
      {"repeat min above max",
       "field \"a\" {\n  type = \"string\"\n  repeat { min = 3  max = 2 }\n}",
       "line 3, column 12: field.a.repeat.min: \"min\" 3 is above \"max\" 2"},
      {"bad pattern", "field \"a\" { type = \"string\"  pattern = \"(abc\" }",
       "line 1, column 30: field.a.pattern: the pattern is not valid: missing ): (abc"},
      {"bad label pattern", "field \"a\" {\n  type = \"block\"\n  label { pattern = \"[z-a]\" }\n}",
       "line 3, column 11: field.a.label.pattern: the pattern is not valid: invalid character "
       "class range: z-a"},
      {"default of the wrong kind", "field \"a\" { type = \"integer\"  default = \"x\" }",
       "line 1, column 31: field.a.default: expected an integer; found a string \"x\""},
      {"default out of range",
       "field \"a\" { type = \"Port\"  default = 0 }\n"
       "type \"Port\" { type = \"integer\"  min = 1 }",
       "line 1, column 28: field.a.default: must be at least 1; found 0"},
      {"default block",
       "field \"a\" {\n  type = \"block\"\n  field \"b\" { type = \"integer\" }\n"
       "  default { b = \"x\"  c = 1 }\n}",
       "line 4, column 13: field.a.default.b: expected an integer; found a string \"x\"\nline 4, "
       "column 22: field.a.default.c: unknown key \"c\"; did you mean \"b\"?"},
      {"required with a default",
       "field \"a\" { type = \"integer\"  required = true  default = 1 }",
       "line 1, column 48: field.a.default: a required key has no default: it is always given"},
  };
  // A mismatch does not end the loop, so one run shows every row that a change of wording or
  // position has touched.
  for (const Case& c : cases)
    EXPECT_EQ(LoadProblems(c.schema), c.problems) << c.name;
}

}  // namespace tuk::load_test
