/*
 * Tests what validation reports for nested, repeated, labelled and recursive types, and what a
 * loaded schema lets a caller look up. The first tests compare whole problem texts, so positions,
 * paths, wording and order are all fixed by them. The later ones follow pointers into the loaded
 * model: from a problem to its field, from a list of keys to a place, and from a field to its type
 * and limits. Each test loads its own schema and stops if that fails, since everything after it
 * reads the schema.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "schema_texts.hpp"

namespace tuk::types_test {

using schema_texts::LoadOrFail;
using schema_texts::ProblemsOf;

// Types that hold themselves, repeated and labelled fields, closed blocks and maps.
constexpr std::string_view kSchema = R"(field "node" { type = "Node" }
field "tree" { type = "Tree" }
field "server" {
  type = "block"
  required = true
  repeat { min = 2  max = 3 }
  field "host" { type = "string"  required = true }
}
field "env" {
  type = "block"
  field "name" { type = "string" }
}
field "vars" {
  type = "block"
  other { type = "integer" }
}
field "site" {
  type = "Site"
  repeat { max = 2 }
  label {
    enum "eu" { doc = "Europe." }
    enum "us" { }
  }
}
type "Node" {
  type = "block"
  field "a" { type = "Node" }
  field "v" { type = "integer" }
}
type "Tree" { type = "Node"  doc = "Another name." }
type "Site" {
  type = "block"
  field "zone" { type = "string"  required = true }
}
)";

struct Case {
  std::string_view name;
  std::string_view doc;
  // The full expected text, one problem a line in document order; a case with two problems joins
  // them with a newline.
  std::string_view problems;
};

TEST(SchemaTypes, ValidateEachShapeOfType) {
  const auto schema = LoadOrFail(kSchema);
  ASSERT_TRUE(schema);
  // Two blocks satisfy the schema's minimum of 2 and stay under its maximum of 3, so they add no
  // problem of their own.
  constexpr std::string_view kServers = "server { host = \"a\" }\nserver { host = \"b\" }\n";
  const Case cases[] = {
      {"too few", "server { host = \"a\" }",
       "line 1, column 1: \"server\" is given 1 time; at least 2 needed"},
      {"none", "", "line 1, column 1: missing required key \"server\""},
      {"repeated nodes", "server { host = \"a\" }\nserver { }",
       "line 2, column 1: server[1]: missing required key \"host\""},
      {"recursive", "node {\n  a {\n    a { v = \"x\" }\n  }\n}\n",
       "line 3, column 9: node.a.a.v: expected an integer; found a string \"x\""},
      {"through another name", "tree {\n  a { vv = 1 }\n}\n",
       "line 2, column 7: tree.a.vv: unknown key \"vv\"; did you mean \"v\"?"},
      {"closed", "env { nam = \"x\" }",
       "line 1, column 7: env.nam: unknown key \"nam\"; did you mean \"name\"?"},
      {"map", "vars {\n  a = 1\n  b = \"x\"\n}",
       "line 3, column 3: vars.b: expected an integer; found a string \"x\""},
      {"labels", "site \"eu\" { zone = \"a\" }\nsite \"uss\" { zone = \"b\" }",
       "line 2, column 6: site.uss: unknown label \"uss\"; did you mean \"us\"?"},
      {"labelled blocks", "site \"eu\" { }\nsite {\n  us { zone = 1 }\n}",
       "line 1, column 6: site.eu: missing required key \"zone\"\n"
       "line 3, column 8: site.us.zone: expected a string; found an integer 1"},
      {"labelled count",
       "site \"eu\" { zone = \"a\" }\nsite \"us\" { zone = \"b\" }\nsite \"eu\" { zone = \"c\" }",
       "line 3, column 1: site: \"site\" is given 3 times; at most 2 allowed\n"
       "line 3, column 6: site.eu: label \"eu\" is given more than once"},
  };
  for (const Case& c : cases) {
    // The key "server" is required, so a document about something else would also report it
    // missing. The three cases that test "server" itself go without the extra blocks and are
    // picked out by name: renaming one of them means changing this line too.
    const bool withServers = c.name != "too few" && c.name != "none" && c.name != "repeated nodes";
    // The servers go after the case's text, not before it, so the line numbers in the expected
    // problems still count from the case's own first line.
    const std::string doc =
        withServers ? std::string(c.doc) + "\n" + std::string(kServers) : std::string(c.doc);
    EXPECT_EQ(ProblemsOf(*schema, doc), c.problems) << c.name;
  }
}

// Problems come in the order of the text, whatever order the walk finds them in, and past the
// cap one more counts the rest.
TEST(SchemaTypes, ProblemsComeInTextOrderUpToTheCap) {
  const auto schema = LoadOrFail(schema_texts::kServiceSchema);
  ASSERT_TRUE(schema);
  constexpr std::string_view kDoc =
      "flag = 1\nservice \"web\" {\n  port = 0\n  name = \"x\"\n}\nratio = 2\nold = 1\n";
  EXPECT_EQ(ProblemsOf(*schema, kDoc),
            "line 1, column 1: flag: expected a boolean; found an integer 1\n"
            "line 3, column 3: service.web.port: must be from 1 to 65535; found 0\n"
            "line 4, column 3: service.web.name: must be from 3 to 8 characters long; found 1\n"
            "line 6, column 1: ratio: must be from 0 to 1; found 2\n"
            "(warning) line 7, column 1: old: deprecated: use new");
  // The cap counts problems, not lines of output: two are kept and a closing line stands for the
  // other 5 - 2 = 3, the warning among them.
  EXPECT_EQ(ProblemsOf(*schema, kDoc, {.maxProblems = 2}),
            "line 1, column 1: flag: expected a boolean; found an integer 1\n"
            "line 3, column 3: service.web.port: must be from 1 to 65535; found 0\n"
            "and 3 more problems");
  // With four kept, only the warning is left over, and the closing line uses the singular
  // "problem".
  EXPECT_EQ(ProblemsOf(*schema, kDoc, {.maxProblems = 4}),
            "line 1, column 1: flag: expected a boolean; found an integer 1\n"
            "line 3, column 3: service.web.port: must be from 1 to 65535; found 0\n"
            "line 4, column 3: service.web.name: must be from 3 to 8 characters long; found 1\n"
            "line 6, column 1: ratio: must be from 0 to 1; found 2\n"
            "and 1 more problem");
}

// Far more problems than the cap: those kept are still the first in the text, though the walk
// finds a block's missing key after the problems of its values, and lets go of the others as
// it goes.
TEST(SchemaTypes, ManyProblemsKeepTheFirstInTextOrder) {
  // The "other" rule admits keys of any name, so k0, k1 and the rest are reported for their string
  // values and not as unknown keys.
  const auto schema = LoadOrFail(
      "field \"b\" {\n  type = \"block\"\n  field \"req\" {\n    type = \"integer\"\n"
      "    required = true\n  }\n  other { type = \"integer\" }\n}\n");
  ASSERT_TRUE(schema);
  std::string doc = "b {\n";
  for (int i = 0; i < 500; ++i)
    doc += "  k" + std::to_string(i) + " = \"x\"\n";
  doc += "}\n";
  EXPECT_EQ(ProblemsOf(*schema, doc, {.maxProblems = 3}),
            "line 1, column 1: b: missing required key \"req\"\n"
            "line 2, column 3: b.k0: expected an integer; found a string \"x\"\n"
            "line 3, column 3: b.k1: expected an integer; found a string \"x\"\n"
            "and 498 more problems");
  // A cap of zero keeps no problem, but the closing line still counts all 501.
  EXPECT_EQ(ProblemsOf(*schema, doc, {.maxProblems = 0}), "and 501 more problems");
}

// A problem names the schema's field it is about: the field of the value, or the one missing.
TEST(SchemaTypes, ProblemsPointAtTheirFields) {
  const auto schema = LoadOrFail(schema_texts::kServiceSchema);
  ASSERT_TRUE(schema);
  const SchemaType* service = schema->Type("Service");
  ASSERT_TRUE(service);
  // Three problems in text order: the block lacks its required port, "x" is not one of the values
  // listed for mode, and bogus is not in the schema.
  const ParseResult parsed = Parse("service \"web\" { mode = \"x\" }\nbogus = 1");
  ASSERT_FALSE(parsed.err);
  const std::vector<SchemaProblem> problems = schema->Validate(*parsed.root);
  // The size is asserted because the lines below index the vector.
  ASSERT_EQ(problems.size(), 3u);
  // Fields are compared by address, so both sides must come from the same loaded schema.
  EXPECT_EQ(problems[0].field, service->Field("port"));  // missing
  EXPECT_EQ(problems[1].field, service->Field("mode"));
  EXPECT_EQ(problems[2].field, nullptr);  // unknown key
}

// Where ways of keys lead: fields, labels, other keys, and nowhere.
TEST(SchemaTypes, FindFollowsKeysAndLabels) {
  const auto schema = LoadOrFail(schema_texts::kServiceSchema);
  ASSERT_TRUE(schema);
  const SchemaType* service = schema->Type("Service");
  ASSERT_TRUE(service);
  const SchemaField* serviceField = schema->Root().Field("service");
  ASSERT_TRUE(serviceField);
  const SchemaField* labels = schema->Root().Field("labels");
  ASSERT_TRUE(labels);
  // The label flag is true where the keys stop at a labelled field and the next key would be a
  // label.
  struct Way {
    std::vector<std::string_view> keys;
    const SchemaField* field;
    const SchemaType* type;
    bool label;
  };
  // No keys lead to the root, which has a type but no field. "service" alone gives the label's
  // type, and adding "web" gives the block's type under the same field. Any key is accepted under
  // "labels" through its "other" rule. A key below the integer port leads nowhere, just as an
  // unknown key does, and leaves both pointers null.
  const Way ways[] = {
      {{}, nullptr, &schema->Root(), false},
      {{"service"}, serviceField, serviceField->label, true},
      {{"service", "web"}, serviceField, service, false},
      {{"service", "web", "port"}, service->Field("port"), service->Field("port")->type, false},
      {{"labels", "anything"}, labels->type->other, labels->type->other->type, false},
      {{"nope"}, nullptr, nullptr, false},
      {{"service", "web", "port", "deeper"}, nullptr, nullptr, false},
  };
  for (const Way& w : ways) {
    const Schema::Place place = schema->Find(w.keys);
    EXPECT_EQ(place.field, w.field) << w.keys.size();
    EXPECT_EQ(place.type, w.type) << w.keys.size();
    EXPECT_EQ(place.label, w.label) << w.keys.size();
  }
}

// What the model holds: docs (a field's own, else its type's), counts, defaults, named types.
TEST(SchemaTypes, ModelHoldsWhatTheSchemaSays) {
  const auto schema = LoadOrFail(schema_texts::kServiceSchema);
  ASSERT_TRUE(schema);
  EXPECT_EQ(schema->Doc(), "A host's services.");
  // Blocks written inline, such as "server" and "labels", are not listed here; only "Service" is
  // declared as a named type.
  ASSERT_EQ(schema->Types().size(), 1u);
  const SchemaType& service = *schema->Types()[0];
  EXPECT_EQ(service.name, "Service");
  EXPECT_EQ(service.kind, SchemaKind::Block);
  // The field has no doc of its own, so this text comes from its type.
  EXPECT_EQ(schema->Root().Field("service")->doc, "One service.");
  // A labelled field with no maximum has no upper count, which the model holds as SIZE_MAX.
  EXPECT_EQ(schema->Root().Field("service")->maxCount, SIZE_MAX);
  EXPECT_EQ(schema->Root().Field("server")->maxCount, 2u);
  const SchemaField* port = service.Field("port");
  ASSERT_TRUE(port);
  EXPECT_TRUE(port->required);
  // The schema gives port no repeat block; being required is what makes its minimum count 1.
  EXPECT_EQ(port->minCount, 1u);
  EXPECT_EQ(port->type->max->whole, 65535);
  const SchemaField* mode = service.Field("mode");
  ASSERT_TRUE(mode && mode->defaultValue);
  EXPECT_EQ(*mode->defaultValue->AsString(), "dev");
  EXPECT_EQ(schema->Root().Field("env")->type->Value("dev")->doc, "Reloads on change.");
  const SchemaType& timeout = *service.Field("timeout")->type;
  // A duration limit is held both as written and as a number of seconds, so "1ms" is also 0.001.
  EXPECT_EQ(timeout.min->text, "1ms");
  EXPECT_DOUBLE_EQ(timeout.min->value, 0.001);
}

}  // namespace tuk::types_test
