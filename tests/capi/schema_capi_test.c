/* The schema functions of the C interface, compiled as C99: a schema loaded and a tree validated
 * with every part of every problem read, the errors of schemas that do not parse or break the
 * rules, the schema of schemas, and NULL taken everywhere. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tuk/tuk.h>

/* A failed check adds one here and the run goes on, so one run can report several failures. main
   turns any nonzero count into the exit status. */
static int failures = 0;

/* Evaluates cond once, so a call with effects, such as tuk_schema_load, may stand inside it. It
   does not leave the function on failure: code that would dereference a result that may be missing
   needs its own guard. The do/while makes it a single statement after an if. */
#define CHECK(cond)                                                      \
  do {                                                                   \
    if (!(cond)) {                                                       \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                        \
    }                                                                    \
  } while (0)

/* Compares by length and bytes, not up to a NUL. A NULL s never matches, not even "", so a match
   with "" also proves that the call returned a real pointer. */
static int same(const char* s, size_t len, const char* expected) {
  return s && len == strlen(expected) && memcmp(s, expected, len) == 0;
}

/* Callers pass sizeof minus 1 as the length, which leaves the terminating NUL out of the text. */
static const char service_schema[] =
    "doc = \"A host's services.\"\n"
    "field \"service\" {\n"
    "  type = \"Service\"\n"
    "  label { pattern = \"[a-z]+\" }\n"
    "}\n"
    "type \"Service\" {\n"
    "  type = \"block\"\n"
    "  field \"port\" { type = \"integer\"  required = true  min = 1  max = 65535 }\n"
    "  field \"debug\" { type = \"boolean\"  deprecated = \"use log_level\" }\n"
    "}\n";

/* What is expected of each problem, in the order of the text. */
struct expected_problem {
  /* The whole line as a user reads it: place, path and message, then "; " and the help where there
     is one. The fields below hold the same parts separately. */
  const char* text;
  const char* message;
  const char* path;
  /* Give "" where no help is expected, not NULL, since same passes it to strlen. */
  const char* help;
  unsigned line, column;
  /* Compared with ==, so the library has to return exactly 0 or 1. */
  int warning;
};

static void check_problems(const tuk_schema_problems* found, const struct expected_problem* want,
                           size_t count) {
  size_t i, len = 0;
  const char* s;
  CHECK(tuk_schema_problems_count(found) == count);
  /* Bounded by both counts, so that a wrong number of problems, already recorded above, reads past
     the end of neither list. */
  for (i = 0; i < count && i < tuk_schema_problems_count(found); ++i) {
    s = tuk_schema_problem_text(found, i, &len);
    /* The byte after the text is looked at only once same has accepted s and len. It shows that
       the text is NUL-terminated as well as counted. */
    CHECK(same(s, len, want[i].text) && s[len] == '\0');
    /* CHECK prints only the source of its condition, so the index and the actual text are added
       here to tell which entry differs. */
    if (!same(s, len, want[i].text)) fprintf(stderr, "  problem %u: %s\n", (unsigned)i, s);
    s = tuk_schema_problem_message(found, i, &len);
    CHECK(same(s, len, want[i].message));
    s = tuk_schema_problem_path(found, i, &len);
    CHECK(same(s, len, want[i].path));
    s = tuk_schema_problem_help(found, i, &len);
    CHECK(same(s, len, want[i].help));
    CHECK(tuk_schema_problem_line(found, i) == want[i].line);
    CHECK(tuk_schema_problem_column(found, i) == want[i].column);
    CHECK(tuk_schema_problem_is_warning(found, i) == want[i].warning);
  }
}

static void validates_a_tree(void) {
  static const char text[] =
      "service \"web\" {\n"
      "  port = 70000\n"
      "  prot = 1\n"
      "  debug = true\n"
      "}\n"
      "service \"db\" {\n"
      "}\n";
  /* 70000 is above the schema's max of 65535, prot is near enough to port to get a suggestion, and
     debug only warns. The db block lacks port, which is reported at its label: "service " takes 8
     characters, so column 9. */
  static const struct expected_problem want[] = {
      {"line 2, column 3: service.web.port: must be from 1 to 65535; found 70000",
       "must be from 1 to 65535; found 70000", "service.web.port", "", 2, 3, 0},
      {"line 3, column 3: service.web.prot: unknown key \"prot\"; did you mean \"port\"?",
       "unknown key \"prot\"", "service.web.prot", "did you mean \"port\"?", 3, 3, 0},
      {"line 4, column 3: service.web.debug: deprecated: use log_level",
       "deprecated: use log_level", "service.web.debug", "", 4, 3, 1},
      {"line 6, column 9: service.db: missing required key \"port\"",
       "missing required key \"port\"", "service.db", "", 6, 9, 0},
  };
  tuk_error* err = NULL;
  tuk_schema_problems* problems = NULL;
  tuk_schema* schema = tuk_schema_load(service_schema, sizeof service_schema - 1, &problems, &err);
  tuk_root* root = tuk_parse(text, sizeof text - 1, NULL);
  tuk_schema_problems* found;
  size_t len = 0;
  const char* doc;
  /* A successful load leaves both out parameters NULL. */
  CHECK(schema && err == NULL && problems == NULL && root);
  doc = tuk_schema_doc(schema, &len);
  CHECK(same(doc, len, "A host's services."));

  found = tuk_schema_validate(schema, tuk_root_node(root));
  CHECK(found != NULL);
  check_problems(found, want, sizeof want / sizeof want[0]);
  /* Past the end: empty texts, no place. */
  doc = tuk_schema_problem_message(found, 99, &len);
  CHECK(same(doc, len, "") && tuk_schema_problem_line(found, 99) == 0 &&
        !tuk_schema_problem_is_warning(found, 99));
  tuk_schema_problems_free(found);

  /* A block of the tree stands as a root of its own: its problems' paths start below it. */
  found = tuk_schema_validate(schema, tuk_node_get(tuk_root_node(root), "service", 7));
  CHECK(found && tuk_schema_problems_count(found) > 0);
  tuk_schema_problems_free(found);
  tuk_root_free(root);

  /* 27 counts the newline but not the NUL. Port 80 lies within 1 to 65535 and the required key is
     there, so the result is a list without problems, not NULL. */
  root = tuk_parse("service \"ok\" { port = 80 }\n", 27, NULL);
  found = tuk_schema_validate(schema, tuk_root_node(root));
  CHECK(found && tuk_schema_problems_count(found) == 0);
  tuk_schema_problems_free(found);
  tuk_root_free(root);
  tuk_schema_free(schema);
}

static void reports_bad_schemas(void) {
  /* One fault a line: an undefined type on the first, an unclosed group in the pattern on the
     second. The loop below relies on this. */
  static const char broken[] =
      "field \"a\" { type = \"Nope\" }\n"
      "field \"b\" { type = \"string\"  pattern = \"(\" }\n";
  tuk_error* err = NULL;
  tuk_schema_problems* problems = NULL;
  size_t i;

  /* A text that does not parse: its syntax error, and no problems. */
  CHECK(tuk_schema_load("field {", 7, &problems, &err) == NULL);
  CHECK(err && problems == NULL && tuk_error_line(err) > 0 &&
        strstr(tuk_error_message(err), "syntax error") != NULL);
  /* The pointer is passed by value and keeps its old address, so it is set to NULL again before
     the next load; otherwise the check on err would prove nothing. */
  tuk_error_free(err);

  /* One that breaks the rules: the first problem as the error, every one of them given. */
  err = NULL;
  CHECK(tuk_schema_load(broken, sizeof broken - 1, &problems, &err) == NULL);
  CHECK(err && problems && tuk_schema_problems_count(problems) >= 2);
  /* CHECK does not stop the test, so a missing error or list must be kept away from the reads
     below. */
  if (err && problems) {
    /* The length may be left out with NULL; strcmp then relies on the terminating NUL. */
    CHECK(strcmp(tuk_error_message(err), tuk_schema_problem_text(problems, 0, NULL)) == 0);
    CHECK(tuk_error_line(err) == 1 && tuk_error_line(err) == tuk_schema_problem_line(problems, 0));
    CHECK(tuk_error_column(err) == tuk_schema_problem_column(problems, 0));
    for (i = 0; i < tuk_schema_problems_count(problems); ++i) {
      CHECK(tuk_schema_problem_line(problems, i) == i + 1);
    }
  }
  /* The error and the list are separate objects, and the caller frees both. */
  tuk_error_free(err);
  tuk_schema_problems_free(problems);

  /* Neither is asked for. */
  CHECK(tuk_schema_load(broken, sizeof broken - 1, NULL, NULL) == NULL);
}

/* The schema of schemas loads, and holds its own text valid. */
static void checks_schemas_against_the_schema_of_schemas(void) {
  size_t len = 0;
  const char* text = tuk_schema_of_schemas_text(&len);
  tuk_schema* of_schemas = tuk_schema_load(text, len, NULL, NULL);
  tuk_root* root = tuk_parse(text, len, NULL);
  tuk_root* bad = tuk_parse("field \"a\" { typo = 1 }\n", 23, NULL);
  tuk_schema_problems* found;
  /* len > 0 keeps the test from passing on an empty text, in which there would be nothing to find
     wrong. */
  CHECK(of_schemas && root && bad && len > 0);
  found = tuk_schema_validate(of_schemas, tuk_root_node(root));
  CHECK(found && tuk_schema_problems_count(found) == 0);
  tuk_schema_problems_free(found);
  /* This text parses; only its key typo, which the schema of schemas does not know, makes it
     invalid. */
  found = tuk_schema_validate(of_schemas, tuk_root_node(bad));
  CHECK(found && tuk_schema_problems_count(found) > 0);
  tuk_schema_problems_free(found);
  tuk_root_free(bad);
  tuk_root_free(root);
  tuk_schema_free(of_schemas);
}

/* Reads a text through get and checks that it is empty. */
#define CHECK_EMPTY(get)          \
  do {                            \
    size_t len_ = 99;             \
    const char* text_ = (get);    \
    CHECK(same(text_, len_, "")); \
  } while (0)

static void takes_null(void) {
  /* With a NULL text the length of 5 is ignored, and the load succeeds. */
  tuk_schema* schema = tuk_schema_load(NULL, 5, NULL, NULL); /* the empty schema */
  CHECK(schema != NULL);
  /* Without a tree the result is NULL, not an empty list. The count of NULL is 0 as well, so the
     count alone does not tell the two apart. */
  CHECK(tuk_schema_validate(schema, NULL) == NULL);
  CHECK(tuk_schema_validate(NULL, NULL) == NULL);
  /* len_ is the macro's own variable. It starts at 99, so the check passes only if the call sets
     it to 0. */
  CHECK_EMPTY(tuk_schema_doc(schema, &len_));
  CHECK_EMPTY(tuk_schema_doc(NULL, &len_));
  CHECK(tuk_schema_problems_count(NULL) == 0);
  CHECK_EMPTY(tuk_schema_problem_text(NULL, 0, &len_));
  CHECK_EMPTY(tuk_schema_problem_message(NULL, 0, &len_));
  CHECK_EMPTY(tuk_schema_problem_path(NULL, 0, &len_));
  CHECK_EMPTY(tuk_schema_problem_help(NULL, 0, &len_));
  CHECK(tuk_schema_problem_line(NULL, 0) == 0 && tuk_schema_problem_column(NULL, 0) == 0);
  CHECK(tuk_schema_problem_is_warning(NULL, 0) == 0);
  tuk_schema_free(schema);
  tuk_schema_free(NULL);
  tuk_schema_problems_free(NULL);
}

int main(void) {
  validates_a_tree();
  reports_bad_schemas();
  checks_schemas_against_the_schema_of_schemas();
  takes_null();
  if (failures) fprintf(stderr, "%d checks failed\n", failures);
  /* The count itself is not returned, since many systems keep only the low 8 bits of an exit
     status and 256 failures would read as success. */
  return failures ? EXIT_FAILURE : EXIT_SUCCESS;
}
