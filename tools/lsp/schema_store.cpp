/*
 * Loads schemas and keeps them by path, so that documents that share one need not load it again.
 * An open schema is compared by its text, a file on disk by its time and size. A failure is stored
 * like a result, with the reason in place of the schema. The reference that get returns points
 * into the store, so a later get for the same path can change what it shows.
 */
#include "lsp/schema_store.hpp"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace tuk::lsp {

namespace {

// Reads a regular file whole; anything else (a folder, a device that never ends) is refused.
std::optional<std::string> readFile(const std::filesystem::path& path, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    // ec is set when the path could not be examined; it is clear when something is there that is
    // not a regular file.
    why = ec ? ec.message() : "not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot open it";
    return std::nullopt;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    why = "cannot read it";
    return std::nullopt;
  }
  return text;
}

}  // namespace

StoredSchema loadSchema(std::string text, const std::string& shown) {
  StoredSchema stored{.text = std::move(text), .schema = std::nullopt, .failure = {}};
  SchemaLoad load = Schema::Load(stored.text);
  // The order decides the outcome: a text with problems gets no schema, even if Load returned one.
  // Each branch sets either the schema or the failure. With three problems, the message quotes the
  // first and ends in "(and 2 more problems)".
  if (load.err) {
    stored.failure = "schema " + shown + " does not parse: " + load.err->message;
  } else if (!load.problems.empty()) {
    stored.failure = "schema " + shown + " does not load: " + load.problems.front().text();
    if (load.problems.size() > 1)
      stored.failure += " (and " + std::to_string(load.problems.size() - 1) + " more problems)";
  } else if (load.schema) {
    stored.schema = std::move(load.schema);
  } else {
    stored.failure = "schema " + shown + " does not load";
  }
  return stored;
}

const StoredSchema& SchemaStore::get(const std::filesystem::path& path,
                                     const std::string* openText) {
  Entry& entry = entries_[path];
  if (openText) {
    if (!entry.loaded || entry.stamp || entry.stored.text != *openText) {
      entry.stored = loadSchema(*openText, path.string());
      // An open text has no stamp, so once the editor closes it, the next get cannot match the
      // file's stamp and reads the disk.
      entry.stamp.reset();
      entry.loaded = true;
    }
    return entry.stored;
  }
  // Taken before the file is read: if it is written in between, the older stamp is kept, and the
  // next get sees the difference and reads again.
  std::error_code timeError, sizeError;
  const Stamp stamp{.time = std::filesystem::last_write_time(path, timeError),
                    .size = std::filesystem::file_size(path, sizeError)};
  // When the time or the size could not be had, the values in the stamp mean nothing, so a match
  // is not trusted.
  if (entry.loaded && !timeError && !sizeError && entry.stamp == stamp) return entry.stored;
  std::string why;
  if (std::optional<std::string> text = readFile(path, why)) {
    entry.stored = loadSchema(std::move(*text), path.string());
    entry.stamp = stamp;
  } else {
    entry.stored = {.text = {},
                    .schema = std::nullopt,
                    .failure = "cannot read schema " + path.string() + ": " + why};
    // Without a stamp the next get tries the file again, so a schema that appears later is picked
    // up.
    entry.stamp.reset();
  }
  entry.loaded = true;
  return entry.stored;
}

}  // namespace tuk::lsp
