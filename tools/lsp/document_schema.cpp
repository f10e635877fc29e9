/*
 * Finds a document's schema in steps: its URI gives a path, the lookup names a source for that
 * path, and the store loads the schema. A step that finds nothing returns the result still empty,
 * while one that fails puts the reason in failure.
 */
#include "lsp/document_schema.hpp"

#include <optional>
#include <string>
#include <system_error>

#include "lsp/document_uri.hpp"
#include "schema_lookup.hpp"

namespace tuk::lsp {

DocumentSchema findDocumentSchema(std::string_view uri, std::string_view text, SchemaStore& store,
                                  const OpenTextLookup& openText) {
  DocumentSchema found;
  const std::optional<std::filesystem::path> path = pathOfUri(uri);
  // A relative path would be read from wherever the server runs.
  if (path && !path->is_absolute()) return found;
  if (!path) return found;
  cli::SchemaLookup lookup;
  try {
    lookup = cli::FindSchema(*path, text);
  } catch (const std::filesystem::filesystem_error& e) {
    found.failure = std::string("cannot look for the schema: ") + e.what();
    return found;
  }
  if (lookup.err) {
    found.failure = "project file " + lookup.file.string() + ": " + lookup.err->message;
    return found;
  }
  if (!lookup.source) return found;
  if (lookup.source->kind == cli::SchemaSource::Kind::SchemaFile) {
    found.schema = &Schema::OfSchemas();
    found.isSchema = true;
    return found;
  }
  std::error_code ec;
  std::filesystem::path schemaPath = std::filesystem::absolute(lookup.source->schema, ec);
  // On an error absolute gives an empty path, so the path is put back as the lookup gave it.
  if (ec) schemaPath = lookup.source->schema;
  // The open text and the store are asked for one spelling: "/a/b/../s.tuk" becomes "/a/s.tuk".
  schemaPath = schemaPath.lexically_normal();
  const StoredSchema& stored = store.get(schemaPath, openText(schemaPath));
  found.failure = stored.failure;
  // This points into the store's entry, so the result must not outlive that entry.
  if (stored.schema) found.schema = &*stored.schema;
  found.path = schemaPath;
  found.uri = uriOfPath(schemaPath);
  found.text = stored.text;
  return found;
}

}  // namespace tuk::lsp
