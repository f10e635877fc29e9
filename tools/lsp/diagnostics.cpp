#include "lsp/diagnostics.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "lsp/range_table.hpp"
#include "tuk/parse.hpp"
#include "tuk/warnings.hpp"

namespace tuk::lsp {

namespace {

constexpr int kError = 1;
constexpr int kWarning = 2;

std::string withoutPlace(const Error& err) {
  const std::string prefix =
      "Line " + std::to_string(err.line) + ", column " + std::to_string(err.column) + ": ";
  return err.message.starts_with(prefix) ? err.message.substr(prefix.size()) : err.message;
}

// A diagnostic before its places are converted.
struct Pending {
  int severity = kError;
  std::string message;
  RangeTable::Id range = 0;
  const std::vector<Error::Note>* notes = nullptr;
  std::vector<RangeTable::Id> noteRanges;  // one per note
};

json diagnostic(Pending& p, const RangeTable& table, const DiagnosticStyle& style) {
  json related = json::array();
  for (std::size_t i = 0; i < p.notes->size(); ++i) {
    const Error::Note& note = (*p.notes)[i];
    if (style.relatedInformation) {
      json location = {{"uri", style.uri}, {"range", table.range(p.noteRanges[i])}};
      related.push_back({{"location", std::move(location)},
                         {"message", note.help ? "help: " + note.message : note.message}});
      continue;
    }
    p.message += note.help ? "\nhelp: " : "\nnote: ";
    p.message += note.message;
    if (note.line > 0)
      p.message +=
          " (line " + std::to_string(note.line) + ", column " + std::to_string(note.column) + ")";
  }
  json d = {{"range", table.range(p.range)},
            {"severity", p.severity},
            {"source", "tuk"},
            {"message", std::move(p.message)}};
  if (!related.empty()) d["relatedInformation"] = std::move(related);
  return d;
}

}  // namespace

json diagnosticsFor(std::string_view text, const DiagnosticStyle& style) {
  const LineIndex index(text);
  RangeTable table(index, style.encoding);
  std::vector<Pending> pending;
  // A note with no place of its own points where its diagnostic does.
  const auto addNotes = [&](Pending& p) {
    for (const Error::Note& note : *p.notes)
      p.noteRanges.push_back(note.line > 0 ? table.addTuk(note.line, note.column, 1) : p.range);
  };

  const ParseResult parsed = Parse(text);
  std::vector<Warning> warnings;
  if (parsed.err) {
    const Error& err = *parsed.err;
    // The place to fix, or where reading stopped when the error names none.
    const RangeTable::Id range = err.at.line > 0
                                     ? table.addTuk(err.at.line, err.at.column, err.at.length)
                                     : table.addTuk(err.line, err.column, err.line > 0 ? 1 : 0);
    pending.push_back({.severity = kError,
                       .message = withoutPlace(err),
                       .range = range,
                       .notes = &err.notes,
                       .noteRanges = {}});
    addNotes(pending.back());
  } else {
    warnings = Warnings(text, *parsed.root);
    if (warnings.size() > kMaxDiagnostics) warnings.resize(kMaxDiagnostics);
    for (const Warning& w : warnings) {
      pending.push_back({.severity = kWarning,
                         .message = w.message,
                         .range = table.addTuk(w.line, w.column, 1),
                         .notes = &w.notes,
                         .noteRanges = {}});
      addNotes(pending.back());
    }
  }
  table.resolve();
  json out = json::array();
  for (Pending& p : pending)
    out.push_back(diagnostic(p, table, style));
  return out;
}

}  // namespace tuk::lsp
