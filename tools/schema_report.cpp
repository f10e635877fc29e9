/*
 * Turns the problems a schema finds in a text into reports on standard error. reportSchemaProblems
 * builds one SchemaReport for the text and passes the problems through its append in order,
 * gathering the output in one string. append writes a problem as a JSON object, or else hands it
 * to the warning or error writer and may add a line that points at the field in the schema file.
 * The length to mark is read from the text at the problem's position.
 */
#include "schema_report.hpp"

#include <cstdint>
#include <vector>

#include "json_report.hpp"
#include "lsp/diagnostic.hpp"
#include "output.hpp"
#include "terminal_text.hpp"
#include "tuk/format.hpp"
#include "unicode/utf8.hpp"

namespace tuk::cli {

namespace {

// Bytes that end a key or value written without quotes.
constexpr std::string_view kTokenEnd = " \t\r\n=:{}[](),;#\"";

// The key or value that starts text: a quoted one up to its closing quote on the same line, any
// other up to a space or a punctuation mark.
std::string_view tokenAt(std::string_view text) {
  if (text.starts_with('"')) {
    // A backslash skips the byte after it, so the inner quote of "a\"b" does not end the token.
    // When no closing quote is found, the opening one is returned alone.
    for (std::size_t i = 1; i < text.size() && text[i] != '\n'; ++i) {
      if (text[i] == '\\') {
        ++i;
      } else if (text[i] == '"') {
        return text.substr(0, i + 1);
      }
    }
    return text.substr(0, 1);
  }
  return text.substr(0, text.find_first_of(kTokenEnd));
}

// "PATH: MESSAGE", or the message alone for the top level.
std::string withPath(const SchemaProblem& problem) {
  return problem.path.empty() ? problem.message : problem.path + ": " + problem.message;
}

}  // namespace

// file_ and schemaFile_ are views, not copies: the strings behind them must outlive the report.
SchemaReport::SchemaReport(std::string_view file, std::string_view text,
                           std::string_view schemaFile, ReportForm form)
    : file_(file),
      schemaFile_(schemaFile),
      form_(form),
      errors_(file, text, form),
      warnings_(file, text, form) {}

std::int64_t SchemaReport::lengthAt(Position pos) const {
  const lsp::LineIndex& lines = errors_.lines();
  const std::string_view rest = lines.text().substr(lines.tukOffset(pos.line, pos.column));
  // Punctuation such as [ gives an empty token, and the minimum of 1 still leaves something to
  // mark. At the start of port = 80 the token is port, so the length is 4.
  return std::max<std::int64_t>(std::int64_t(utf8::count(tokenAt(rest))), 1);
}

void SchemaReport::appendFieldNote(std::string& out, const SchemaProblem& problem) const {
  const SchemaField* field = problem.field;
  if (schemaFile_.empty() || !field || !field->pos.known()) return;
  const std::string message = field->key.empty() ? "what other keys hold is defined here"
                                                 : Quote(field->key) + " is defined here";
  appendTerminalSafe(out, schemaFile_);
  if (form_ == ReportForm::Compiler) {
    out += ':' + std::to_string(field->pos.line) + ':' + std::to_string(field->pos.column) + ':';
  } else {
    out += ": Line " + std::to_string(field->pos.line) + ", column " +
           std::to_string(field->pos.column) + ':';
  }
  out += " note: ";
  appendTerminalSafe(out, message);
  out += '\n';
}

void SchemaReport::append(std::string& out, const SchemaProblem& problem) const {
  const std::int64_t line = problem.pos.line, column = problem.pos.column;
  std::vector<Error::Note> notes;
  if (!problem.help.empty()) notes.push_back({problem.help, line, column, true});
  // lengthAt needs a line and column to find the offset in the text, so a problem without a known
  // position gets length 0.
  const Error::Place at{line, column, problem.pos.known() ? lengthAt(problem.pos) : 0};
  if (form_ == ReportForm::Json) {
    const lsp::Diagnostic d{.severity = problem.warning ? lsp::Diagnostic::Severity::Warning
                                                        : lsp::Diagnostic::Severity::Error,
                            .message = problem.message,
                            .at = at,
                            .help = problem.help,
                            .notes = &notes,
                            .path = &problem.path};
    // The JSON form stops here, as the field note is a line of plain text and would land between
    // the objects.
    appendJsonReport(out, file_, d);
    return;
  }
  if (problem.warning) {
    warnings_.append(out, Warning{withPath(problem), line, column, std::move(notes)});
  } else {
    // An error's message must hold its place in words, while the warning above passes only line
    // and column. A problem with no known position gets no such prefix.
    const std::string place = problem.pos.known() ? "Line " + std::to_string(line) + ", column " +
                                                        std::to_string(column) + ": "
                                                  : std::string();
    errors_.append(out, Error{.message = place + withPath(problem),
                              .line = line,
                              .column = column,
                              .notes = std::move(notes),
                              .at = at});
  }
  appendFieldNote(out, problem);
}

void reportSchemaProblems(std::string_view file, std::string_view text,
                          std::span<const SchemaProblem> problems, std::string_view schemaFile,
                          ReportForm form, bool showWarnings) {
  constexpr std::size_t kPiece = 1 << 16;  // bytes gathered before they are written
  if (problems.empty()) return;
  const SchemaReport report(file, text, schemaFile, form);
  std::string out;
  for (const SchemaProblem& problem : problems) {
    if (problem.warning && !showWarnings) continue;
    report.append(out, problem);
    // The size is tested after a whole report, so a piece is cut only between problems and can run
    // past kPiece by the length of the last one.
    if (out.size() >= kPiece) {
      put(stderr, out);
      out.clear();
    }
  }
  put(stderr, out);
}

}  // namespace tuk::cli
