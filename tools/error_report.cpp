#include "error_report.hpp"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "json_report.hpp"
#include "lsp/diagnostic.hpp"
#include "output.hpp"
#include "terminal_text.hpp"
#include "unicode/utf8.hpp"

namespace tuk::cli {

namespace {

constexpr std::int64_t kLongLine = 200;  // code points; a longer line is shown cut
constexpr std::int64_t kContext = 80;    // code points kept on each side of the caret
constexpr std::string_view kCut = "...";

// The line-th line of the text (from 1), without its line ending ("\n" or "\r\n"); empty when
// there is no such line. A "\r" that no "\n" follows is part of the line.
std::string_view sourceLine(const lsp::LineIndex& lines, std::int64_t line) {
  std::string_view shown = lines.tukLine(line);
  const std::string_view text = lines.text();
  if (shown.ends_with('\r') && shown.data() + shown.size() < text.data() + text.size())
    shown.remove_suffix(1);
  return shown;
}

// text without its first n code points, a byte that is not UTF-8 counting as one.
std::string_view dropCodePoints(std::string_view text, std::int64_t n) {
  for (; n > 0 && !text.empty(); --n)
    text.remove_prefix(utf8::decode(text).len);
  return text;
}

std::string messageLine(std::string_view file, const Error& err) {
  std::string out;
  appendTerminalSafe(out, file);
  out += ": ";
  appendTerminalSafe(out, err.message);
  out += '\n';
  return out;
}

// Appends the source line of a place, cut around the caret when it is long, and the caret line
// under it: "^" under the column, "~" under the rest of the length code points that the place
// takes, as far as the line shows.
void appendSourceAndCaret(std::string& out, const lsp::LineIndex& lines, std::int64_t lineNumber,
                          std::int64_t column, std::int64_t length = 1) {
  const std::string_view line = sourceLine(lines, lineNumber);
  std::int64_t before = std::max<std::int64_t>(column - 1, 0);  // code points left of the caret
  std::string_view shown = line;
  std::string_view cutBefore, cutAfter;
  if (!dropCodePoints(line, kLongLine).empty()) {
    const std::int64_t first = std::max<std::int64_t>(before - kContext, 0);
    // Where the window starts, found from the index rather than by walking the line from its
    // start: a line may hold many places.
    const auto lineStart = std::size_t(line.data() - lines.text().data());
    shown.remove_prefix(std::min(lines.tukOffset(lineNumber, first + 1) - lineStart, line.size()));
    const std::string_view rest = dropCodePoints(shown, before - first + 1 + kContext);
    shown.remove_suffix(rest.size());
    before -= first;
    if (first > 0) cutBefore = kCut;
    if (!rest.empty()) cutAfter = kCut;
  }
  out += cutBefore;
  appendTerminalSafe(out, shown);
  out += cutAfter;
  out += '\n';
  out.append(cutBefore.size(), ' ');
  appendPadding(out, shown, before);
  out += '^';
  const auto under = std::int64_t(utf8::count(dropCodePoints(shown, before + 1)));
  out.append(std::size_t(std::clamp<std::int64_t>(length - 1, 0, under)), '~');
  out += '\n';
}

// Appends "FILE: Line L, column C: KIND: MESSAGE" and a newline.
void appendPlaced(std::string& out, std::string_view file, std::int64_t line, std::int64_t column,
                  std::string_view kind, std::string_view message) {
  appendTerminalSafe(out, file);
  out += ": Line ";
  out += std::to_string(line);
  out += ", column ";
  out += std::to_string(column);
  out += ": ";
  out += kind;
  out += ": ";
  appendTerminalSafe(out, message);
  out += '\n';
}

// Appends "FILE:LINE:COLUMN: KIND: MESSAGE" and a newline, the column at least 1; "FILE: KIND:
// MESSAGE" for line 0, which names no place.
void appendCompilerPlaced(std::string& out, std::string_view file, std::int64_t line,
                          std::int64_t column, std::string_view kind, std::string_view message) {
  appendTerminalSafe(out, file);
  out += ':';
  if (line > 0) {
    out += std::to_string(line);
    out += ':';
    out += std::to_string(std::max<std::int64_t>(column, 1));
    out += ':';
  }
  out += ' ';
  out += kind;
  out += ": ";
  appendTerminalSafe(out, message);
  out += '\n';
}

// Appends the notes, each with its excerpt unless it stands at one of the places already shown;
// in the compiler form without the help that its headline holds.
void appendNotes(std::string& out, std::string_view file, const lsp::LineIndex& lines,
                 const std::vector<Error::Note>& notes, ReportForm form,
                 std::initializer_list<std::pair<std::int64_t, std::int64_t>> shown) {
  bool helpFolded = form != ReportForm::Compiler;
  for (const Error::Note& note : notes) {
    if (note.help && !helpFolded) {
      helpFolded = true;
      continue;
    }
    const std::string_view kind = note.help ? "help" : "note";
    if (form == ReportForm::Compiler)
      appendCompilerPlaced(out, file, note.line, note.column, kind, note.message);
    else
      appendPlaced(out, file, note.line, note.column, kind, note.message);
    const bool seen = std::ranges::find(shown, std::pair(note.line, note.column)) != shown.end();
    if (note.line > 0 && !seen) appendSourceAndCaret(out, lines, note.line, note.column);
  }
}

// Appends the compiler form of an error or warning: its headline at the place to fix, the
// excerpt there, and its notes.
void appendCompilerReport(std::string& out, std::string_view file, const lsp::LineIndex& lines,
                          const lsp::Diagnostic& d,
                          std::initializer_list<std::pair<std::int64_t, std::int64_t>> shown) {
  appendCompilerPlaced(out, file, d.at.line, d.at.column, lsp::severityName(d.severity),
                       lsp::headline(d));
  if (d.at.line > 0) appendSourceAndCaret(out, lines, d.at.line, d.at.column, d.at.length);
  appendNotes(out, file, lines, *d.notes, ReportForm::Compiler, shown);
}

}  // namespace

void reportMessage(std::string_view file, const Error& err) {
  put(stderr, messageLine(file, err));
}

void reportError(std::string_view file, std::string_view text, const Error& err, ReportForm form) {
  std::string out;
  if (form == ReportForm::Json) {
    appendJsonReport(out, file, lsp::diagnosticOf(err));
  } else {
    ErrorReport(file, text, form).append(out, err);
  }
  put(stderr, out);
}

ErrorReport::ErrorReport(std::string_view file, std::string_view text, ReportForm form)
    : file_(file), lines_(text), form_(form) {}

void ErrorReport::append(std::string& out, const Error& err) const {
  const lsp::Diagnostic d = lsp::diagnosticOf(err);
  if (form_ == ReportForm::Json) {
    appendJsonReport(out, file_, d);
    return;
  }
  if (form_ == ReportForm::Compiler) {
    appendCompilerReport(out, file_, lines_, d, {{d.at.line, d.at.column}, {err.line, err.column}});
    return;
  }
  out += messageLine(file_, err);
  // The excerpt marks the place to fix, which may stand before where reading stopped. A note
  // there, or where reading stopped (the lexer's own message, what the parser found at the end
  // of the text), needs no excerpt of its own.
  const Error::Place at = err.at.line > 0 ? err.at : Error::Place{err.line, err.column, 1};
  if (at.line > 0) appendSourceAndCaret(out, lines_, at.line, at.column, at.length);
  appendNotes(out, file_, lines_, err.notes, form_, {{at.line, at.column}, {err.line, err.column}});
}

WarningReport::WarningReport(std::string_view file, std::string_view text, ReportForm form)
    : file_(file), lines_(text), form_(form) {}

void WarningReport::append(std::string& out, const Warning& warning) const {
  if (form_ == ReportForm::Json) {
    appendJsonReport(out, file_, lsp::diagnosticOf(warning));
    return;
  }
  if (form_ == ReportForm::Compiler) {
    appendCompilerReport(out, file_, lines_, lsp::diagnosticOf(warning),
                         {{warning.line, warning.column}});
    return;
  }
  appendPlaced(out, file_, warning.line, warning.column, "warning", warning.message);
  if (warning.line > 0) appendSourceAndCaret(out, lines_, warning.line, warning.column);
  appendNotes(out, file_, lines_, warning.notes, form_, {{warning.line, warning.column}});
}

void reportWarnings(std::string_view file, std::string_view text, std::span<const Warning> warnings,
                    ReportForm form) {
  constexpr std::size_t kPiece = 1 << 16;  // bytes gathered before they are written
  const WarningReport report(file, text, form);
  std::string out;
  for (const Warning& warning : warnings) {
    report.append(out, warning);
    if (out.size() >= kPiece) {
      put(stderr, out);
      out.clear();
    }
  }
  put(stderr, out);
}

}  // namespace tuk::cli
