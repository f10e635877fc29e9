/* The C interface, compiled as C99: parsing, errors with their places and notes, every read of
 * a node, paths, JSON and formatting, and NULL taken everywhere. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tuk/tuk.h>

/* Raised by CHECK and read once, in main, to choose the exit status. */
static int failures = 0;

/* A failed check is counted and the test goes on, so a test that needs a pointer afterwards must
   return by itself. The condition is evaluated once, which matters because many of them fill i, d
   or b as they run. */
#define CHECK(cond)                                                      \
  do {                                                                   \
    if (!(cond)) {                                                       \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                        \
    }                                                                    \
  } while (0)

/* The lengths are compared before the bytes, so memcmp never reads past either string, and a NULL
   s counts as a mismatch. */
static int same(const char* s, size_t len, const char* expected) {
  return s && len == strlen(expected) && memcmp(s, expected, len) == 0;
}

static void reads_a_tree(void) {
  /* Nine entries under eight keys, as server comes twice. In "k\xc3\xa9y" the y is no hex digit,
     so it ends the escape. */
  static const char text[] =
      "name = \"shop\\n\"\nport = 8080\nratio = -0.5\non = true\nnone = null\n"
      "hosts = [\"a\", 2]\nserver { port = 1 }\nserver { port = 2 }\n\"k\xc3\xa9y\" = 1e3\n";
  tuk_error* err = NULL;
  tuk_root* root = tuk_parse(text, sizeof text - 1, &err);
  const tuk_node* top;
  const tuk_node* n;
  const char* s;
  size_t len = 0;
  int64_t i = 0;
  double d = 0;
  int b = 0;
  const char* path[] = {"server", "port"};
  const char* index[] = {"hosts", "-1"};
  char* json;
  CHECK(root != NULL && err == NULL);
  if (!root) return;
  top = tuk_root_node(root);
  CHECK(tuk_node_kind(top) == TUK_OBJECT);
  /* The two server blocks share one entry, so nine entries count as 8. */
  CHECK(tuk_node_count(top) == 8);

  n = tuk_node_get(top, "name", 4);
  s = tuk_node_string(n, &len);
  CHECK(same(s, len, "shop\n"));
  CHECK(tuk_node_line(n) == 1 && tuk_node_column(n) == 1);
  /* A string node refuses to be read as an integer, and the call returns 0. */
  CHECK(tuk_node_int(n, &i) == 0);

  n = tuk_node_get(top, "port", 4);
  CHECK(tuk_node_kind(n) == TUK_INT && tuk_node_int(n, &i) && i == 8080);
  /* An integer node can also be read as a float, while its kind stays TUK_INT. */
  CHECK(tuk_node_float(n, &d) && d == 8080.0);
  CHECK(tuk_node_line(n) == 2);
  CHECK(tuk_node_float(tuk_node_get(top, "ratio", 5), &d) && d == -0.5);
  CHECK(tuk_node_bool(tuk_node_get(top, "on", 2), &b) && b == 1);
  CHECK(tuk_node_kind(tuk_node_get(top, "none", 4)) == TUK_NULL);
  CHECK(tuk_node_get(top, "missing", 7) == NULL);

  n = tuk_node_get(top, "hosts", 5);
  CHECK(tuk_node_kind(n) == TUK_LIST && tuk_node_count(n) == 2);
  CHECK(tuk_node_int(tuk_node_child(n, 1), &i) && i == 2);
  CHECK(tuk_node_child(n, 2) == NULL);
  /* The step "-1" counts from the end of the list: of ["a", 2] it takes the last item, 2. With
     NULL for the lengths, the steps are read as C strings. */
  CHECK(tuk_node_int(tuk_node_walk(top, index, NULL, 2), &i) && i == 2);

  /* A block given twice: one entry, its second node behind it. */
  n = tuk_node_get(top, "server", 6);
  CHECK(tuk_node_next(n) != NULL && tuk_node_next(tuk_node_next(n)) == NULL);
  /* A path through a repeated block follows its first node, so port is 1 here and not 2. */
  CHECK(tuk_node_int(tuk_node_walk(top, path, NULL, 2), &i) && i == 1);
  s = tuk_node_key(n, &len);
  CHECK(same(s, len, "server"));

  /* The length is in bytes: the accented letter takes two, which makes 4 for three characters. */
  n = tuk_node_get(top, "k\xc3\xa9y", 4);
  /* The exponent alone makes 1e3 a float, though its value is whole. */
  CHECK(tuk_node_kind(n) == TUK_FLOAT && tuk_node_float(n, &d) && d == 1000.0);

  /* A node with another behind it is written as an array of the whole chain; a single block would
     be a bare object. */
  json = tuk_node_json(tuk_node_get(top, "server", 6), &len);
  CHECK(json && strcmp(json, "[{\"port\":1},{\"port\":2}]") == 0 && len == strlen(json));
  /* The JSON text is released on its own with tuk_free, while the nodes go with their root. */
  tuk_free(json);
  tuk_root_free(root);
}

static void reports_errors(void) {
  /* The comma is the sixth character of the line, and the error is placed at column 7, just after
     it. */
  static const char text[] = "a = 1, b = 2\n";
  tuk_error* err = NULL;
  size_t i;
  int help = 0;
  CHECK(tuk_parse(text, sizeof text - 1, &err) == NULL);
  CHECK(err != NULL);
  if (!err) return;
  CHECK(strcmp(tuk_error_message(err), "Line 1, column 7: syntax error") == 0);
  CHECK(tuk_error_line(err) == 1 && tuk_error_column(err) == 7);
  CHECK(tuk_error_note_count(err) > 0);
  /* The order of the notes is not relied on: the loop looks for help notes anywhere, and the flag
     makes the test fail if it met none. */
  for (i = 0; i < tuk_error_note_count(err); ++i) {
    if (tuk_error_note_is_help(err, i)) {
      help = 1;
      CHECK(strstr(tuk_error_note_message(err, i), "remove this") != NULL);
      CHECK(tuk_error_note_line(err, i) == 1 && tuk_error_note_column(err, i) == 6);
    }
  }
  CHECK(help);
  /* An index past the last note gives an empty string rather than NULL, so strcmp can take the
     result. */
  CHECK(strcmp(tuk_error_note_message(err, 99), "") == 0);
  /* The place to fix is the comma, before where reading stopped. */
  CHECK(tuk_error_fix_line(err) == 1 && tuk_error_fix_column(err) == 6 &&
        tuk_error_fix_length(err) == 1);
  tuk_error_free(err);

  /* At the end of the text, the first column of the line that has nothing. */
  err = NULL;
  CHECK(tuk_parse("a {\n", 4, &err) == NULL);
  CHECK(tuk_error_fix_line(err) == 2 && tuk_error_fix_column(err) == 1 &&
        tuk_error_fix_length(err) == 0);
  tuk_error_free(err);

  err = NULL;
  CHECK(tuk_parse_file("/nonexistent/file.tuk", &err) == NULL);
  CHECK(err && tuk_error_line(err) == 0 &&
        strncmp(tuk_error_message(err), "cannot read /nonexistent/file.tuk: ", 35) == 0);
  CHECK(tuk_error_fix_line(err) == 0 && tuk_error_fix_column(err) == 0);
  tuk_error_free(err);
  /* The error is not asked for. */
  CHECK(tuk_parse("a = ", 4, NULL) == NULL);
}

static void formats_and_takes_null(void) {
  static const char text[] = "a=1 # one\nbb = [1,2]\n";
  /* The text holds a NUL of its own, so its length must come from sizeof, less the literal's
     terminator; strlen would stop early. The c after the NUL adds no entry, which leaves a and b. */
  static const char nul[] = "a = 1\nb = 2 \0 c";
  size_t len = 0;
  tuk_error* err = NULL;
  char* out = tuk_format(text, sizeof text - 1, &len, &err);
  tuk_root* root;
  /* The key a is padded to the width of bb so that the equals signs line up. */
  CHECK(out && strcmp(out, "a  = 1 # one\nbb = [1, 2]\n") == 0 && len == strlen(out));
  tuk_free(out);
  CHECK(tuk_format("a = [", 5, NULL, &err) == NULL && err != NULL);
  tuk_error_free(err);

  /* A NUL ends the text where a token would begin, as in tuk::Parse. */
  root = tuk_parse(nul, sizeof nul - 1, NULL);
  CHECK(root && tuk_node_count(tuk_root_node(root)) == 2);
  tuk_root_free(root);

  root = tuk_parse(NULL, 0, NULL);
  CHECK(root && tuk_node_count(tuk_root_node(root)) == 0);
  tuk_root_free(root);
  tuk_root_free(NULL);
  tuk_error_free(NULL);
  CHECK(tuk_error_fix_line(NULL) == 0 && tuk_error_fix_column(NULL) == 0 &&
        tuk_error_fix_length(NULL) == 0);
  tuk_free(NULL);
  /* Reads on a missing node answer with "nothing", which is why a lookup can be nested directly in
     a read without a test between them. */
  CHECK(tuk_node_kind(NULL) == TUK_UNKNOWN && tuk_node_count(NULL) == 0);
  CHECK(tuk_node_get(NULL, "a", 1) == NULL && tuk_node_next(NULL) == NULL);
  CHECK(tuk_root_node(NULL) == NULL && tuk_node_string(NULL, &len) == NULL);
}

/* Every text given as a pointer and a length: a NULL pointer is the empty text, whatever the
 * length, and nothing is read from it. */
static void null_texts_are_empty_whatever_their_length(void) {
  /* The empty key stands at both levels with different values, 1 and 2, so a result tells which
     body the lookup reached. */
  static const char text[] = "\"\" = 1\nb { \"\" = 2 }\n";
  const char* steps[] = {"b", NULL};
  /* The 7 belongs to the NULL step and must be ignored; the 1 is the true length of "b". */
  const size_t lens[] = {1, 7};
  const char* empty[] = {NULL};
  tuk_error* err = NULL;
  tuk_root* root = tuk_parse(NULL, 5, &err);
  const tuk_node* top;
  /* Starts at a value other than 0, so the check after tuk_format shows that the length was really
     written. */
  size_t len = 99;
  int64_t i = 0;
  char* out;
  CHECK(root && err == NULL && tuk_node_count(tuk_root_node(root)) == 0);
  tuk_root_free(root);
  out = tuk_format(NULL, 5, &len, &err);
  /* Empty output is still a string to be freed, not NULL, which would mean failure. */
  CHECK(out && len == 0 && err == NULL);
  tuk_free(out);

  root = tuk_parse(text, sizeof text - 1, NULL);
  CHECK(root != NULL);
  top = tuk_root_node(root);
  CHECK(tuk_node_int(tuk_node_get(top, NULL, 3), &i) && i == 1);
  CHECK(tuk_node_int(tuk_node_walk(top, steps, lens, 2), &i) && i == 2);
  CHECK(tuk_node_int(tuk_node_walk(top, empty, NULL, 1), &i) && i == 1);
  tuk_root_free(root);
}

int main(void) {
  reads_a_tree();
  reports_errors();
  formats_and_takes_null();
  null_texts_are_empty_whatever_their_length();
  if (failures) fprintf(stderr, "%d checks failed\n", failures);
  /* The count itself would be a poor status: POSIX keeps only its low 8 bits, so 256 failures
     would read as success. */
  return failures ? EXIT_FAILURE : EXIT_SUCCESS;
}
