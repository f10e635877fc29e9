#pragma once

#include <span>
#include <string>
#include <string_view>

#include "error_report.hpp"
#include "report_form.hpp"
#include "tuk/schema.hpp"

namespace tuk::cli {

// The report of the problems that a schema finds in one text (a document, or a schema read by
// the schema of schemas), in every form the command reports in. An error reads as reportError
// writes a parse error, "FILE: Line L, column C: PATH: MESSAGE" (no path for the top level),
// the source line with a caret under the whole key or value it points at, and the help as
// "FILE: Line L, column C: help: MESSAGE"; a warning (a deprecated key) as WarningReport writes
// one, "FILE: Line L, column C: warning: PATH: MESSAGE". When the schema has a file, a problem
// about one of its fields ends with a note there: "SCHEMA: Line L, column C: note: \"port\" is
// defined here". In the JSON form each problem is one object that appendJsonReport writes, with
// the path as its "path" and the message without it.
class SchemaReport {
 public:
  // schemaFile is the schema's file as reports name it; empty for the schema of schemas, which
  // has none.
  SchemaReport(std::string_view file, std::string_view text, std::string_view schemaFile,
               ReportForm form = ReportForm::Text);

  // Appends the report of one problem to out.
  void append(std::string& out, const SchemaProblem& problem) const;

 private:
  // The length to mark at a place: the code points of the key or value that starts there.
  std::int64_t lengthAt(Position pos) const;
  void appendFieldNote(std::string& out, const SchemaProblem& problem) const;

  std::string_view file_;
  std::string_view schemaFile_;
  ReportForm form_;
  ErrorReport errors_;
  WarningReport warnings_;
};

// Writes the report of the problems (see SchemaReport) to standard error; warnings only when
// showWarnings.
void reportSchemaProblems(std::string_view file, std::string_view text,
                          std::span<const SchemaProblem> problems, std::string_view schemaFile,
                          ReportForm form, bool showWarnings);

}  // namespace tuk::cli
