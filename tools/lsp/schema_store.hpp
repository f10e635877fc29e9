#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tuk/schema.hpp"

namespace tuk::lsp {

// A schema file as the server holds it: its text, and the schema loaded from it or why there
// is none.
struct StoredSchema {
  std::string text;
  std::optional<Schema> schema;
  // Why there is no schema, naming the file: "cannot read schema /a/s.schema.tuk: no such
  // file", "schema /a/s.schema.tuk does not load: line 3, column 5: ...".
  std::string failure;
};

// The schemas that the open documents use, loaded once and kept by path. A schema that is open
// in the editor is read from its open text, so that documents follow its edits before they are
// saved; any other is read from disk, and read again when the file's time or size changes.
class SchemaStore {
 public:
  // The schema at path (absolute); openText is the editor's text of it when it is open, else
  // null.
  const StoredSchema& get(const std::filesystem::path& path, const std::string* openText);

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  struct Entry {
    StoredSchema stored;
    bool loaded = false;
    std::optional<Stamp> stamp;  // of the file it was read from; none for an open text
  };

  std::map<std::filesystem::path, Entry> entries_;
};

// Loads a schema from text, or says why it does not load (the first problem, and how many
// more), naming the file as shown.
StoredSchema loadSchema(std::string text, const std::string& shown);

}  // namespace tuk::lsp
