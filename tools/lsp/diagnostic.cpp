/*
 * Brings parse errors and warnings into one shared form for reports. The result borrows the notes
 * of the error or warning it was made from, which must therefore outlive it.
 */
#include "lsp/diagnostic.hpp"

#include <algorithm>

namespace tuk::lsp {

namespace {

std::string withoutPlace(const Error& err) {
  const std::string prefix =
      "Line " + std::to_string(err.line) + ", column " + std::to_string(err.column) + ": ";
  return err.message.starts_with(prefix) ? err.message.substr(prefix.size()) : err.message;
}

std::string firstHelp(const std::vector<Error::Note>& notes) {
  const auto help = std::ranges::find_if(notes, [](const Error::Note& n) { return n.help; });
  return help == notes.end() ? std::string() : help->message;
}

}  // namespace

Diagnostic diagnosticOf(const Error& err) {
  // Without a place of its own, the error gets one of length 1 where reading stopped, or length 0
  // when it has no line either.
  const Error::Place at =
      err.at.line > 0 ? err.at : Error::Place{err.line, err.column, err.line > 0 ? 1 : 0};
  return {.severity = Diagnostic::Severity::Error,
          .message = withoutPlace(err),
          .at = at,
          .help = firstHelp(err.notes),
          .notes = &err.notes};
}

Diagnostic diagnosticOf(const Warning& warning) {
  return {.severity = Diagnostic::Severity::Warning,
          .message = warning.message,
          .at = {warning.line, warning.column, 1},
          .help = firstHelp(warning.notes),
          .notes = &warning.notes};
}

std::string_view severityName(Diagnostic::Severity severity) {
  return severity == Diagnostic::Severity::Error ? "error" : "warning";
}

std::string headline(const Diagnostic& d) {
  return d.help.empty() ? d.message : d.message + ": " + d.help;
}

}  // namespace tuk::lsp
