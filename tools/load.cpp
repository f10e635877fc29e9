#include "load.hpp"

#include <utility>

#include "commands.hpp"
#include "error_report.hpp"
#include "input.hpp"

namespace tuk::cli {

std::optional<Loaded> loadText(std::string_view file, int& status, ReportForm form) {
  auto text = readInput(file);
  if (!text) {
    status = kTrouble;
    return std::nullopt;
  }
  ParseResult parsed = Parse(*text);
  if (parsed.err) {
    reportError(file, *text, *parsed.err, form);
    // An error that names no line is not about the text but about the parse itself: memory
    // ran out.
    status = parsed.err->line > 0 ? kFailed : kTrouble;
    return std::nullopt;
  }
  return Loaded{std::move(*text), std::move(parsed.root)};
}

std::optional<Root> load(std::string_view file, int& status, ReportForm form) {
  auto loaded = loadText(file, status, form);
  if (!loaded) return std::nullopt;
  return std::move(loaded->root);
}

}  // namespace tuk::cli
