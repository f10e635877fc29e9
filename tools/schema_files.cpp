/*
 * Loads schema files for a command and keeps each outcome by path, failures included, so that
 * asking for the same path again neither reads the file nor reports its problems a second time.
 */
#include "schema_files.hpp"

#include <string>

#include "error_report.hpp"
#include "input.hpp"
#include "read_file.hpp"
#include "schema_report.hpp"

namespace tuk::cli {

std::optional<Schema> loadSchemaFile(const std::filesystem::path& path, ReportForm form,
                                     bool& unreadable) {
  const std::string name = path.string();
  std::string reason;
  const auto text = readFile(path, reason);
  if (!text) {
    reportCannot("read schema", name, reason);
    unreadable = true;
    return std::nullopt;
  }
  SchemaLoad load = Schema::Load(*text);
  if (load.err) reportError(name, *text, *load.err, form);
  // The schema of schemas has no file to point into: its problems stand alone.
  reportSchemaProblems(name, *text, load.problems, {}, form, true);
  return std::move(load.schema);
}

const Schema* SchemaFiles::get(const std::filesystem::path& path) {
  auto found = loaded_.find(path);
  if (found == loaded_.end()) {
    bool unreadable = false;
    found = loaded_.emplace(path, loadSchemaFile(path, form_, unreadable)).first;
  }
  // An empty optional is a load that failed earlier. The pointer leads into the map, whose nodes
  // stay put as others are added.
  return found->second ? &*found->second : nullptr;
}

}  // namespace tuk::cli
