/*
 * Checks small documents against one service schema and compares the complete problem text with
 * what each row expects. The schema is loaded once and shared by the whole table, so loading has
 * to succeed before the loop starts. Each row's document goes through ProblemsOf, which gives its
 * problems as a single string, and the row passes only on an exact match. Wording, order, line,
 * column and path are therefore all pinned, and changing a message means changing the rows that
 * quote it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "schema_texts.hpp"

namespace tuk::validate_test {

using schema_texts::LoadOrFail;
using schema_texts::ProblemsOf;

// One row of the table. The views point at string literals, which live for the whole program, so a
// row owns nothing and is cheap to build.
struct Case {
  // Plays no part in the check; it is printed when the row fails, so it should tell the rows
  // apart.
  std::string_view name;
  std::string_view doc;
  // Newlines separate the problems and none follows the last, so a trailing one would break the
  // match. Warnings are listed too, marked by "(warning)" in front, as in the "deprecated" row.
  std::string_view problems;  // one a line; empty for none
};

// Each kind of problem, with its place and path, by the service schema.
TEST(SchemaValidate, ReportsEachProblemWithItsPlaceAndPath) {
  const auto schema = LoadOrFail(schema_texts::kServiceSchema);
  // Ends the test on a failed load, because the loop below dereferences schema.
  ASSERT_TRUE(schema);
  // Lines and columns count from 1. A wrong value is reported at its key: in "kind", port starts
  // at column 17. A missing key is reported at the block's label, column 9 in "missing", and a
  // list element at itself. A repeated key without labels gets an index from 0, so "found words"
  // has flag[0] but plain nothing. The extra copy still has its value checked, hence two problems
  // for flag[1]. Length is counted in characters: nine é make 9, not their 18 UTF-8 bytes.
  const Case cases[] = {
      {"valid",
       "service \"web\" {\n  port = 80\n  mode = \"prod\"\n  timeout = \"1m30s\"\n"
       "  hosts = [\"a\", \"b\"]\n  name = \"web\"\n}\n"
       "env = \"dev\"\nserver { host = \"a\" }\nserver { }\ntags = [\"ab\"]\nratio = 0.5\n"
       "nothing = null\nflag = true\nwait = 2.5\nskew = \"-5s\"\nlabels { a = \"x\" }\n"
       "extra { anything = [1] }\n",
       ""},
      {"empty document", "", ""},
      {"kind", "service \"web\" { port = \"three\" }",
       "line 1, column 17: service.web.port: expected an integer; found a string \"three\""},
      {"named kind", "service { web = 5 }",
       "line 1, column 11: service.web: expected a block (Service); found an integer 5"},
      {"found words",
       "flag = 1\nnothing = 1.5\nratio = \"x\"\nflag = [1]\nserver = true\nflag { }\nflag = null",
       "line 1, column 1: flag[0]: expected a boolean; found an integer 1\n"
       "line 2, column 1: nothing: expected null; found a float 1.5\n"
       "line 3, column 1: ratio: expected a float; found a string \"x\"\n"
       "line 4, column 1: flag[1]: \"flag\" is given more than once\n"
       "line 4, column 1: flag[1]: expected a boolean; found a list\n"
       "line 5, column 1: server: expected a block; found a boolean true\n"
       "line 6, column 1: flag[2]: expected a boolean; found a block\n"
       "line 7, column 1: flag[3]: expected a boolean; found null"},
      {"range", "service \"web\" { port = 70000 }",
       "line 1, column 17: service.web.port: must be from 1 to 65535; found 70000"},
      {"float range", "ratio = 1.5", "line 1, column 1: ratio: must be from 0 to 1; found 1.5"},
      {"missing", "service \"web\" { }",
       "line 1, column 9: service.web: missing required key \"port\""},
      {"unknown key", "service \"web\" {\n  port = 1\n  prot = 2\n}",
       "line 3, column 3: service.web.prot: unknown key \"prot\"; did you mean \"port\"?"},
      {"unknown key at the top", "servce \"web\" { port = 1 }",
       "line 1, column 1: servce: unknown key \"servce\"; did you mean \"service\"?"},
      {"enum", "env = \"prdo\"",
       "line 1, column 1: env: must be one of \"dev\", \"prod\"; found \"prdo\"; did you mean "
       "\"prod\"?"},
      {"pattern", "service \"web\" { port = 1  name = \"Web\" }",
       "line 1, column 27: service.web.name: must match the pattern [a-z]+; found \"Web\""},
      {"length",
       "service \"web\" { port = 1  name = \"ab\" }\n"
       "service \"db\" { port = 1  name = \"ééééééééé\" }",
       "line 1, column 27: service.web.name: must be from 3 to 8 characters long; found 2\n"
       "line 2, column 26: service.db.name: must be from 3 to 8 characters long; found 9\n"
       "line 2, column 26: service.db.name: must match the pattern [a-z]+; found \"ééééééééé\""},
      {"list count and items", "tags = [\"a\", 5, \"bc\", \"de\"]",
       "line 1, column 1: tags: must hold at most 3 elements; found 4\n"
       "line 1, column 9: tags[0]: must be at least 2 characters long; found 1\n"
       "line 1, column 14: tags[1]: expected a string; found an integer 5"},
      {"too many", "server { }\nserver { }\nserver { host = 1 }",
       "line 3, column 1: server[2]: \"server\" is given 3 times; at most 2 allowed\n"
       "line 3, column 10: server[2].host: expected a string; found an integer 1"},
      {"twice", "env = \"dev\"\nenv = \"prod\"",
       "line 2, column 1: env[1]: \"env\" is given more than once"},
      {"label twice", "service \"web\" { port = 1 }\nservice \"web\" { port = 2 }",
       "line 2, column 9: service.web: label \"web\" is given more than once"},
      {"label pattern", "service \"Web\" { port = 1 }",
       "line 1, column 9: service.Web: the label must match the pattern [a-z][a-z0-9-]*; found "
       "\"Web\""},
      {"no label", "service { }\nservice = 5",
       "line 1, column 1: service: expected a label: service \"NAME\" { ... }\n"
       "line 2, column 1: service: expected a label: service \"NAME\" { ... }"},
      {"deprecated", "old = 1", "(warning) line 1, column 1: old: deprecated: use new"},
      {"duration limit", "service \"web\" { port = 1  timeout = \"0.5ms\" }",
       "line 1, column 27: service.web.timeout: must be at least 1ms; found \"0.5ms\""},
      {"duration text", "wait = \"5 parsecs\"",
       "line 1, column 1: wait: \"5 parsecs\" is not a duration: unknown unit \" parsecs\" "
       "(units: ns, us, ms, s, m, h, d)"},
      {"duration kind", "wait = true",
       "line 1, column 1: wait: expected a duration; found a boolean true"},
      {"duration below zero", "wait = \"-5s\"\nwait = -2\nskew = \"-2m\"",
       "line 1, column 1: wait[0]: must be at least 0s; found \"-5s\"\n"
       "line 2, column 1: wait[1]: \"wait\" is given more than once\n"
       "line 2, column 1: wait[1]: must be at least 0s; found -2\n"
       "line 3, column 1: skew: must be at least -1m; found \"-2m\""},
      {"map", "labels {\n  a = \"x\"\n  \"my key\" = 1\n}",
       "line 3, column 3: labels.\"my key\": expected a string; found an integer 1"},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, so one run shows every row that
  // differs.
  for (const Case& c : cases)
    EXPECT_EQ(ProblemsOf(*schema, c.doc), c.problems) << c.name;
}

}  // namespace tuk::validate_test
