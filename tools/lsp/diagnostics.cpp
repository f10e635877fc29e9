#include "lsp/diagnostics.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lsp/diagnostic.hpp"
#include "lsp/range_table.hpp"
#include "lsp/schema_diagnostics.hpp"
#include "tuk/parse.hpp"
#include "tuk/warnings.hpp"

namespace tuk::lsp {

namespace {

constexpr int kError = int(Diagnostic::Severity::Error);
constexpr int kWarning = int(Diagnostic::Severity::Warning);

// A diagnostic before its places are converted.
struct Pending {
  int severity = kError;
  std::string message;
  RangeTable::Id range = 0;
  const std::vector<Error::Note>* notes = nullptr;
  std::vector<RangeTable::Id> noteRanges;  // one per note
};

void appendNote(std::string& message, const Error::Note& note) {
  message += note.help ? "\nhelp: " : "\nnote: ";
  message += note.message;
  if (note.line > 0) {
    message += " (line " + std::to_string(note.line) + ", column " +
               std::to_string(std::max<std::int64_t>(note.column, 1)) + ")";
  }
}

// The notes go into the message, where every client shows them; a client that takes related
// information gets them there, with their places, and the message then holds only what one
// needs to read, since some such clients never show it: the first help, then the first other
// note.
json diagnostic(Pending& p, const RangeTable& table, const DiagnosticStyle& style) {
  json related = json::array();
  const std::vector<Error::Note>& notes = *p.notes;
  if (!style.relatedInformation) {
    for (const Error::Note& note : notes)
      appendNote(p.message, note);
  } else {
    for (const bool help : {true, false}) {
      const auto first = std::ranges::find(notes, help, &Error::Note::help);
      if (first != notes.end()) appendNote(p.message, *first);
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
      json location = {{"uri", style.uri}, {"range", table.range(p.noteRanges[i])}};
      related.push_back(
          {{"location", std::move(location)},
           {"message", notes[i].help ? "help: " + notes[i].message : notes[i].message}});
    }
  }
  json d = {{"range", table.range(p.range)},
            {"severity", p.severity},
            {"source", "tuk"},
            {"message", std::move(p.message)}};
  if (!related.empty()) d["relatedInformation"] = std::move(related);
  return d;
}

}  // namespace

json diagnosticsFor(std::string_view text, const DiagnosticStyle& style,
                    const DocumentSchema& schema) {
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
    const Diagnostic d = diagnosticOf(*parsed.err);
    pending.push_back({.severity = kError,
                       .message = d.message,
                       .range = table.addTuk(d.at.line, d.at.column, d.at.length),
                       .notes = d.notes,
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
  const Object* root = parsed.err ? nullptr : parsed.root.get();
  for (json& d : schemaDiagnostics(index, root, schema, style, kMaxDiagnostics - pending.size()))
    out.push_back(std::move(d));
  return out;
}

}  // namespace tuk::lsp
