#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lsp/line_index.hpp"
#include "report_form.hpp"
#include "tuk/error.hpp"
#include "tuk/warnings.hpp"

namespace tuk::cli {

// Writes "FILE: MESSAGE" as a line to standard error, both made terminal-safe.
void reportMessage(std::string_view file, const Error& err);

// Writes a parse error to standard error: "FILE: MESSAGE" and, when the error names a line (line
// 0 names none), the source line of its place to fix (Error::at, or the message's own place when
// it has none) with a caret under the code point that its column names (columns count from 1;
// column 0 puts the caret at the start of the line) and "~" under the rest of its length. A line
// the text does not have shows as an empty line. The source line is shown without its line
// ending, "\r\n" as well as "\n" (a lone "\r" within it is shown, escaped), made terminal-safe,
// and the caret line pads to match it; a line longer than 200 code points is cut to the 80 on
// each side of the caret, with "..." where it is cut. Each note of the error follows as
// "FILE: Line L, column C: note: MESSAGE" ("help:" for a help note) with its own source line and
// caret, unless it stands at the place to fix or at the message's own place. In the compiler
// form the first line is "FILE:LINE:COLUMN: error: MESSAGE" at the place to fix, MESSAGE
// without its position and with the first help note folded in, and the notes are
// "FILE:LINE:COLUMN: note: MESSAGE"; in the JSON form the error is one line (appendJsonReport).
void reportError(std::string_view file, std::string_view text, const Error& err,
                 ReportForm form = ReportForm::Text);

// The report of errors of one text, each as reportError writes it. The text's lines are found
// once for all its errors, so that many reports on one text take time linear in their length.
class ErrorReport {
 public:
  ErrorReport(std::string_view file, std::string_view text, ReportForm form = ReportForm::Text);

  // Appends the report of one error to out.
  void append(std::string& out, const Error& err) const;
  // The lines of the text.
  const lsp::LineIndex& lines() const { return lines_; }

 private:
  std::string_view file_;
  lsp::LineIndex lines_;
  ReportForm form_;
};

// The report of the warnings on one text: for each, "FILE: Line L, column C: warning: MESSAGE",
// its source line with a caret under its place, and its notes as reportError writes an error's;
// in the compiler and JSON forms as reportError writes an error, "warning" for "error".
// The text's lines are found once for all its warnings, so that the report takes time linear in
// its own length, however many warnings there are and wherever they stand.
class WarningReport {
 public:
  WarningReport(std::string_view file, std::string_view text, ReportForm form = ReportForm::Text);

  // Appends the report of one warning to out.
  void append(std::string& out, const Warning& warning) const;

 private:
  std::string_view file_;
  lsp::LineIndex lines_;
  ReportForm form_;
};

// Writes the report of the warnings on text (see WarningReport) to standard error.
void reportWarnings(std::string_view file, std::string_view text, std::span<const Warning> warnings,
                    ReportForm form = ReportForm::Text);

}  // namespace tuk::cli
