/*
 * Builds one JSON object for a diagnostic and appends it to out as a single line, its members in
 * the order in which they are set.
 */
#include "json_report.hpp"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace tuk::cli {

namespace {

using json = nlohmann::ordered_json;

json position(std::int64_t line, std::int64_t column) {
  return {{"line", line}, {"column", std::max<std::int64_t>(column, 1)}};
}

}  // namespace

void appendJsonReport(std::string& out, std::string_view file, const lsp::Diagnostic& d) {
  // Made an array at once, so that a diagnostic without notes gives [] and not null.
  json notes = json::array();
  for (const Error::Note& note : *d.notes) {
    json n = {{"message", note.message}, {"help", note.help}};
    if (note.line > 0) {
      n["line"] = note.line;
      n["column"] = std::max<std::int64_t>(note.column, 1);
    }
    notes.push_back(std::move(n));
  }
  json range = nullptr;
  if (d.at.line > 0) {
    const std::int64_t column = std::max<std::int64_t>(d.at.column, 1);
    range = {{"start", position(d.at.line, column)},
             {"end", position(d.at.line, column + d.at.length)}};
  }
  json report = {
      {"file", file}, {"severity", lsp::severityName(d.severity)}, {"message", d.message}};
  if (d.path) report["path"] = *d.path;
  report["help"] = d.help.empty() ? json(nullptr) : json(d.help);
  report["range"] = std::move(range);
  report["notes"] = std::move(notes);
  // The indent of -1 keeps the object on one line. With replace, bytes that are not UTF-8, which a
  // file name may hold, become U+FFFD instead of making dump throw.
  out += report.dump(-1, ' ', false, json::error_handler_t::replace);
  out += '\n';
}

}  // namespace tuk::cli
