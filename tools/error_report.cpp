#include "error_report.hpp"

#include <cstdint>
#include <string>

#include "commands.hpp"
#include "utf8.hpp"

namespace tuk::cli {

namespace {

// The line-th line of text (from 1), without its newline; empty when there is no such line.
std::string_view sourceLine(std::string_view text, std::int64_t line) {
  if (line < 1) return {};
  std::size_t start = 0;
  for (std::int64_t i = 1; i < line; ++i) {
    const std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) return {};
    start = nl + 1;
  }
  return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

void reportError(std::string_view file, std::string_view text, const Error& err) {
  std::string out(file);
  out += ": ";
  out += err.message;
  out += '\n';
  std::string_view source = sourceLine(text, err.line);
  out += source;
  out += '\n';
  for (std::int64_t col = 0; col < err.column; ++col) {
    char pad = ' ';
    if (!source.empty()) {
      const auto [c, len] = utf8::decode(source);
      if (c == '\t') pad = '\t';
      source.remove_prefix(len);
    }
    out += pad;
  }
  out += "^\n";
  put(stderr, out);
}

}  // namespace tuk::cli
