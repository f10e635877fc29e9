/* The tuk library from C (C99), and from any language that calls C.
 *
 *   tuk_error* err = NULL;
 *   tuk_root* root = tuk_parse(text, strlen(text), &err);
 *   if (!root) {
 *     fprintf(stderr, "%s\n", tuk_error_message(err));  // "Line 2, column 12: syntax error"
 *     tuk_error_free(err);
 *     return 1;
 *   }
 *   const char* path[] = {"service", "checkout", "port"};
 *   const tuk_node* port = tuk_node_walk(tuk_root_node(root), path, NULL, 3);
 *   int64_t n;
 *   if (port && tuk_node_int(port, &n)) printf("%lld\n", (long long)n);
 *   tuk_root_free(root);  // every node of the tree goes with it
 *
 * Texts go in as a pointer and a length (any bytes; a NUL ends nothing; a NULL pointer is the
 * empty text, whatever the length) and come out the same way: a length through a size_t* when it
 * is not NULL. Texts that the library makes (messages,
 * JSON, formatted text) also end with a NUL. A tuk_node is borrowed from its root and valid until
 * tuk_root_free; texts read from a node are views of the tree, valid as long. Texts returned as
 * char* are the caller's, freed with tuk_free. Every tuk_*_free takes NULL and does nothing.
 *
 * No C++ exception crosses this interface: running out of memory is an error ("out of memory",
 * line 0) or a NULL result. Functions that read a finished tree may run on many threads at once;
 * parses take turns, as tuk::Parse does. */
#ifndef TUK_TUK_H
#define TUK_TUK_H

#include <stddef.h>
#include <stdint.h>

#include "tuk/export.hpp"
#include "tuk/schema_export.hpp"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tuk_root tuk_root;   /* a parsed tree, which owns its nodes */
typedef struct tuk_node tuk_node;   /* a node of a tree */
typedef struct tuk_error tuk_error; /* why a text did not parse or format */

/* A node's kind; the numbers are those of tuk::ValueType. */
typedef enum tuk_kind {
  TUK_UNKNOWN = 0,
  TUK_FLOAT = 1,
  TUK_INT = 2,
  TUK_STRING = 3,
  TUK_BOOL = 4,
  TUK_NULL = 5,
  TUK_LIST = 6,
  TUK_OBJECT = 7
} tuk_kind;

/* Parsing. The tree, or NULL and, when err is not NULL, *err set to the error (free it with
 * tuk_error_free). The text is copied where the tree needs it: it need not outlive the call. */
TUK_API tuk_root* tuk_parse(const char* text, size_t len, tuk_error** err);
/* The file at path (a NUL-terminated name), read whole and parsed; a file that cannot be read is
 * the error "cannot read PATH: REASON", at line 0. */
TUK_API tuk_root* tuk_parse_file(const char* path, tuk_error** err);
TUK_API void tuk_root_free(tuk_root* root);
/* The root node: an object whose entries are the text's. */
TUK_API const tuk_node* tuk_root_node(const tuk_root* root);

/* Errors: the whole message with its position ("Line 3, column 4: syntax error"), the line and
 * column (0 for an error that has no place in a text), and the notes that explain it, each with
 * its own message (without position), place, and whether it is help (a change that mends a
 * usual slip). */
TUK_API const char* tuk_error_message(const tuk_error* err);
TUK_API int64_t tuk_error_line(const tuk_error* err);
TUK_API int64_t tuk_error_column(const tuk_error* err);
TUK_API size_t tuk_error_note_count(const tuk_error* err);
TUK_API const char* tuk_error_note_message(const tuk_error* err, size_t i);
TUK_API int64_t tuk_error_note_line(const tuk_error* err, size_t i);
TUK_API int64_t tuk_error_note_column(const tuk_error* err, size_t i);
TUK_API int tuk_error_note_is_help(const tuk_error* err, size_t i);
/* The place to fix, which may stand before the message's position (where reading stopped): the
 * token that did not fit, or the slip that a help note names; the message's position when the
 * error names no other. Line and column count from 1, the column in code points; the length is
 * the code points it takes on its line (0 at the end of the text). All 0 for an error that has
 * no place in a text. */
TUK_API int64_t tuk_error_fix_line(const tuk_error* err);
TUK_API int64_t tuk_error_fix_column(const tuk_error* err);
TUK_API int64_t tuk_error_fix_length(const tuk_error* err);
TUK_API void tuk_error_free(tuk_error* err);

/* A node: its kind, its key (empty for the root and list elements) and where it starts in the
 * text (line and column from 1; 0 when unknown). */
TUK_API tuk_kind tuk_node_kind(const tuk_node* node);
TUK_API const char* tuk_node_key(const tuk_node* node, size_t* len);
TUK_API uint32_t tuk_node_line(const tuk_node* node);
TUK_API uint32_t tuk_node_column(const tuk_node* node);

/* Scalar values: 1 and *out set when the node is of that kind (tuk_node_float also takes an
 * integer that a double holds exactly), else 0 and *out left as it is. A string is returned as a
 * view of the tree (not NUL-terminated), or NULL for a node that is no string. */
TUK_API int tuk_node_int(const tuk_node* node, int64_t* out);
TUK_API int tuk_node_float(const tuk_node* node, double* out);
TUK_API int tuk_node_bool(const tuk_node* node, int* out);
TUK_API const char* tuk_node_string(const tuk_node* node, size_t* len);

/* What a node holds: the elements of a list, or the entries of an object, one per key (a key
 * given several times is its first node, the others following it through tuk_node_next); 0 and
 * NULL for other kinds and past the end. */
TUK_API size_t tuk_node_count(const tuk_node* node);
TUK_API const tuk_node* tuk_node_child(const tuk_node* node, size_t i);
/* The next node of the same key (a key or block given several times), or NULL. */
TUK_API const tuk_node* tuk_node_next(const tuk_node* node);

/* The entry of an object with key (key_len bytes), looked for as tuk::Object::Get does, or NULL. */
TUK_API const tuk_node* tuk_node_get(const tuk_node* node, const char* key, size_t key_len);
/* Follows count steps from node as `tuk get` does (tuk::Object::Walk): keys in objects, indexes
 * into lists ("0", "-1"), through every node of a repeated key or block. lens gives each step's
 * length, or is NULL for NUL-terminated steps. NULL when the path leads nowhere. */
TUK_API const tuk_node* tuk_node_walk(const tuk_node* node, const char* const* steps,
                                      const size_t* lens, size_t count);

/* Texts the library writes, the caller's to free with tuk_free; NULL when memory runs out. */
/* The node as JSON, as `tuk json` writes it (a key given several times as an array). */
TUK_API char* tuk_node_json(const tuk_node* node, size_t* len);
/* The text in the standard layout of `tuk fmt`, or NULL and *err set. */
TUK_API char* tuk_format(const char* text, size_t len, size_t* out_len, tuk_error** err);
TUK_API void tuk_free(void* text);

/* Schemas: what a configuration may hold, written in tuk itself (include/tuk/schema.hpp).
 * These functions come with the schema library, not the core one: link the CMake target
 * tuk::schema, or in pkg-config terms tuk-schema (-ltuk_schema -lre2).
 *
 *   tuk_schema_problems* problems = NULL;
 *   tuk_schema* schema = tuk_schema_load(schema_text, schema_len, &problems, &err);
 *   tuk_schema_problems* found = tuk_schema_validate(schema, tuk_root_node(root));
 *   for (size_t i = 0; i < tuk_schema_problems_count(found); ++i)
 *     fprintf(stderr, "%s\n", tuk_schema_problem_text(found, i, NULL));
 *   tuk_schema_problems_free(found);
 *   tuk_schema_free(schema);
 *
 * A schema is immutable once loaded: many threads may validate with it at once. */
typedef struct tuk_schema tuk_schema;                   /* a loaded schema */
typedef struct tuk_schema_problems tuk_schema_problems; /* what is wrong, in text order */

/* Loads a schema from its text (copied: it need not outlive the call), or gives NULL and, when
 * err is not NULL, *err set: a text that does not parse gives its syntax error; one that breaks
 * the rules of schemas (an unknown type, a bad pattern...) gives an error whose message is the
 * first problem's text, at its place, and, when problems is not NULL, *problems set to all of
 * them. Neither is set when memory runs out. */
TUK_SCHEMA_API tuk_schema* tuk_schema_load(const char* text, size_t len,
                                           tuk_schema_problems** problems, tuk_error** err);
TUK_SCHEMA_API void tuk_schema_free(tuk_schema* schema);
/* The schema's doc (its top-level doc entry), a view valid until tuk_schema_free. */
TUK_SCHEMA_API const char* tuk_schema_doc(const tuk_schema* schema, size_t* len);
/* The text of the schema of schemas, which every schema is checked against. */
TUK_SCHEMA_API const char* tuk_schema_of_schemas_text(size_t* len);

/* Every problem of a tree by the schema: node is its root (any object node may stand as one;
 * paths then start below it). NULL when memory runs out or schema or node is NULL. Past 1000
 * problems one more counts the rest. */
TUK_SCHEMA_API tuk_schema_problems* tuk_schema_validate(const tuk_schema* schema,
                                                        const tuk_node* node);
TUK_SCHEMA_API size_t tuk_schema_problems_count(const tuk_schema_problems* problems);
/* The i-th problem: its whole text ("line 3, column 3: service.web.port: must be at most 65535;
 * found 70000"), and its parts: what is wrong ("must be at most 65535; found 70000"), the path of
 * keys to the node ("service.web.port"; empty for the top level), a change that mends it or empty
 * ("did you mean \"port\"?"), its place (line and column from 1; 0 when it has none), and
 * whether it is only a warning (a deprecated key), no failure. Texts are views valid until
 * tuk_schema_problems_free; past the end, empty texts and 0. */
TUK_SCHEMA_API const char* tuk_schema_problem_text(const tuk_schema_problems* problems, size_t i,
                                                   size_t* len);
TUK_SCHEMA_API const char* tuk_schema_problem_message(const tuk_schema_problems* problems, size_t i,
                                                      size_t* len);
TUK_SCHEMA_API const char* tuk_schema_problem_path(const tuk_schema_problems* problems, size_t i,
                                                   size_t* len);
TUK_SCHEMA_API const char* tuk_schema_problem_help(const tuk_schema_problems* problems, size_t i,
                                                   size_t* len);
TUK_SCHEMA_API uint32_t tuk_schema_problem_line(const tuk_schema_problems* problems, size_t i);
TUK_SCHEMA_API uint32_t tuk_schema_problem_column(const tuk_schema_problems* problems, size_t i);
TUK_SCHEMA_API int tuk_schema_problem_is_warning(const tuk_schema_problems* problems, size_t i);
TUK_SCHEMA_API void tuk_schema_problems_free(tuk_schema_problems* problems);

#ifdef __cplusplus
}
#endif

#endif /* TUK_TUK_H */
