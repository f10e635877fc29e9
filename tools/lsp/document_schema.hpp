#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "lsp/schema_store.hpp"
#include "tuk/schema.hpp"

namespace tuk::lsp {

// What an open document is checked against, as found when its diagnostics are published or a
// request about it comes: the rules of tools/schema_lookup.hpp, applied to the file its URI
// names (a document with no file uses no schema).
struct DocumentSchema {
  // The schema the document's values must follow: a schema file's, the schema of schemas for a
  // schema file, or null (none, or one that cannot be used).
  const Schema* schema = nullptr;
  // The document is itself a schema (a name ending in ".schema.tuk"): it is loaded, so that its
  // unknown types, circles and bad patterns are shown too.
  bool isSchema = false;
  // The schema file (empty for the schema of schemas), its URI and its text, for places in it.
  std::filesystem::path path;
  std::string uri;
  std::string_view text;
  // Why the document's schema cannot be used (it cannot be read, it does not load, the project
  // file that names it is broken); empty when it can.
  std::string failure;
};

// The open text of a file, or null when it is not open.
using OpenTextLookup = std::function<const std::string*(const std::filesystem::path&)>;

// The schema of the document at uri whose text is text. Reads the file system (the project
// files above the document, the schema file); schemas are kept in store.
DocumentSchema findDocumentSchema(std::string_view uri, std::string_view text, SchemaStore& store,
                                  const OpenTextLookup& openText);

}  // namespace tuk::lsp
