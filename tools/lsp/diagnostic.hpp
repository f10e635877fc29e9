#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tuk/error.hpp"
#include "tuk/warnings.hpp"

namespace tuk::lsp {

// What tuk says of a text, in the one form that every report of it shares: the language
// server's diagnostics and the command's compiler and JSON forms.
struct Diagnostic {
  enum class Severity { Error = 1, Warning = 2 };  // the protocol's numbers

  Severity severity = Severity::Error;
  // The message without the "Line L, column C: " that an error's message puts first.
  std::string message;
  // The place to fix: the error's own, or where reading stopped when it names none; line 0 for
  // an error with no place in the text. Counted as Error counts (lines and columns from 1).
  Error::Place at;
  // The first help note's message, empty when there is none: what the headline folds in.
  std::string help;
  const std::vector<Error::Note>* notes = nullptr;  // all of them, the help among them
  // A schema's problem: the keys that lead to the value ("service.web.port", empty for the
  // document's top level). Null for an error or warning of the text itself.
  const std::string* path = nullptr;
};

Diagnostic diagnosticOf(const Error& err);
Diagnostic diagnosticOf(const Warning& warning);

// "error" or "warning".
std::string_view severityName(Diagnostic::Severity severity);

// The message with the help folded in, for a reader who sees one line only:
// "syntax error: entries are not separated by commas: remove this \",\"".
std::string headline(const Diagnostic& d);

}  // namespace tuk::lsp
