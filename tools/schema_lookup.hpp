#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "tuk/error.hpp"

namespace tuk::cli {

// Where a file's schema comes from, when it has one.
struct SchemaSource {
  enum class Kind { Flag, Directive, Project, SchemaFile };
  Kind kind = Kind::Flag;
  // The schema file to load; empty for SchemaFile (the schema of schemas).
  std::filesystem::path schema;
  // The file that named it: the checked file (directive), the project file; empty for a flag.
  std::filesystem::path origin;
  // The line of origin that names it (directive or rule), 0 for a flag.
  std::int64_t line = 0;
};

// What FindSchema found: a schema source, none, or a broken project file.
struct SchemaLookup {
  std::optional<SchemaSource> source;  // none: the file uses no schema
  std::optional<Error> err;            // the project file is broken (err's place is in it)
  std::filesystem::path file;          // the broken project file
};

// The name of the project file that maps files to their schemas.
inline constexpr std::string_view kProjectFileName = "tuk-schemas.tuk";

// The schema that the file at path (whose text is text) uses: flag when not empty, else the
// directive on one of its first 5 lines ("#:schema PATH" or "//:schema PATH", PATH relative to
// the file's folder), else the first matching rule of the nearest tuk-schemas.tuk above it,
// else the schema of schemas for a name ending in ".schema.tuk". A broken project file is an
// error: err with the project file's place, file naming it. For "-", standard input, only the
// flag and a directive count, the directive's PATH relative to the working folder. A project file
// is named as the file is: from the working folder when path is relative.
SchemaLookup FindSchema(const std::filesystem::path& path, std::string_view text,
                        const std::filesystem::path& flag = {});

// Whether a path relative to a project file's folder, its segments joined by '/', matches a
// glob of the project file: '*' any run and '?' any one code point within one segment, a "**"
// segment any number of segments. Without backtracking: in time bounded by the product of the
// lengths of the two, however many stars the glob holds.
bool GlobMatches(std::string_view glob, std::string_view path);

}  // namespace tuk::cli
