#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "report_form.hpp"
#include "tuk/schema.hpp"

namespace tuk::cli {

// Reads and loads the schema file at path. On failure reports it on standard error in the form
// given and returns nothing: "tuk: cannot read schema PATH: REASON" for a file that cannot be
// read (sets unreadable), else the schema's parse error or its problems by the rules of
// schemas, against the schema's own text.
std::optional<Schema> loadSchemaFile(const std::filesystem::path& path, ReportForm form,
                                     bool& unreadable);

// The schemas that one run of a command loads, each file read and loaded once however many
// documents use it; one that fails is reported once, at its first use.
class SchemaFiles {
 public:
  explicit SchemaFiles(ReportForm form) : form_(form) {}

  // The schema at path, or null when it could not be read or loaded.
  const Schema* get(const std::filesystem::path& path);

 private:
  ReportForm form_;
  std::map<std::filesystem::path, std::optional<Schema>> loaded_;
};

}  // namespace tuk::cli
