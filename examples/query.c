/* Reads a configuration file through the C interface and prints what a path of keys leads to
 * as JSON, or the error that stops it with its place:
 *   query examples/service.tuk service checkout port */
#include <stdio.h>
#include <tuk/tuk.h>

int main(int argc, char** argv) {
  tuk_error* err = NULL;
  tuk_root* root;
  const tuk_node* node;
  char* json;
  if (argc < 2) {
    fprintf(stderr, "usage: query FILE [KEY...]\n");
    return 2;
  }
  root = tuk_parse_file(argv[1], &err);
  if (!root) {
    fprintf(stderr, "%s: %s\n", argv[1], tuk_error_message(err));
    if (tuk_error_line(err) > 0) {
      fprintf(stderr, "error at line %lld, column %lld\n", (long long)tuk_error_line(err),
              (long long)tuk_error_column(err));
    }
    tuk_error_free(err);
    return 1;
  }
  node =
      tuk_node_walk(tuk_root_node(root), (const char* const*)(argv + 2), NULL, (size_t)(argc - 2));
  if (!node) {
    fprintf(stderr, "not found\n");
    tuk_root_free(root);
    return 1;
  }
  json = tuk_node_json(node, NULL);
  if (json)
    printf("%s (line %u, column %u)\n", json, (unsigned)tuk_node_line(node),
           (unsigned)tuk_node_column(node));
  tuk_free(json);
  tuk_root_free(root);
  return json ? 0 : 2;
}
