#include "warn/heredoc_markers.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include "unicode/utf8.hpp"
#include "warn/quoted.hpp"
#include "warn/warning.hpp"

namespace tuk::warn {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The bytes of text up to the first newline, or all of them.
std::string_view lineOf(std::string_view text) {
  return text.substr(0, text.find('\n'));
}

// The length of the prefix of text that holds the code points of marker, compared as the lexer
// compares them (a byte that is not UTF-8 reads as U+FFFD); npos when text does not start so.
std::size_t matchedPrefix(std::string_view text, std::u32string_view marker) {
  std::size_t at = 0;
  for (const char32_t m : marker) {
    if (at == text.size()) return std::string_view::npos;
    const auto [c, len] = utf8::decode(text.substr(at));
    if (c != m) return std::string_view::npos;
    at += len;
  }
  return at;
}

// Where the indented marker of line stands: the count of the blanks before it, at least one; 0
// when the line is no such line.
std::size_t indentedMarker(std::string_view line, std::u32string_view marker) {
  std::size_t blanks = 0;
  while (blanks < line.size() && isBlank(line[blanks]))
    ++blanks;
  if (blanks == 0) return 0;
  const std::size_t matched = matchedPrefix(line.substr(blanks), marker);
  if (matched == std::string_view::npos) return 0;
  for (const char c : line.substr(blanks + matched)) {
    if (!isBlank(c) && c != '\r') return 0;
  }
  return blanks;
}

}  // namespace

void checkHeredocMarkers(std::string_view heredoc, TextPosition at, std::vector<Warning>& out) {
  // The marker is everything after "<<" on its line, as the lexer reads it, code point by code
  // point; its blanks and carriage returns at the end are left out for the indented lines.
  const std::string_view markerText = lineOf(heredoc.substr(2));
  if (markerText.size() + 2 == heredoc.size()) return;  // no body: not a heredoc the lexer read
  std::u32string marker;
  for (std::string_view rest = markerText; !rest.empty();) {
    const auto [c, len] = utf8::decode(rest);
    marker.push_back(c);
    rest.remove_prefix(len);
  }
  std::size_t trimmed = marker.size();
  while (trimmed > 0 && (marker[trimmed - 1] == ' ' || marker[trimmed - 1] == '\t' ||
                         marker[trimmed - 1] == '\r')) {
    --trimmed;
  }
  if (trimmed == 0) return;
  const std::u32string_view bare(marker.data(), trimmed);
  const std::string_view shown = markerText.substr(0, markerText.find_last_not_of(" \t\r") + 1);

  // The body's lines, up to the first that starts with the whole marker, which ends it.
  std::int64_t lineNumber = at.line + 1;
  for (std::string_view rest = heredoc.substr(2 + markerText.size() + 1); !rest.empty();
       ++lineNumber) {
    const std::string_view line = lineOf(rest);
    if (matchedPrefix(line, marker) != std::string_view::npos) break;
    if (const std::size_t blanks = indentedMarker(line, bare); blanks != 0) {
      out.push_back(warningWithNote(
          quoted(shown) + " does not end the heredoc: an end marker must start its line",
          {lineNumber, std::int64_t(blanks) + 1}, "the heredoc starts here", at));
    }
    if (line.size() == rest.size()) break;
    rest.remove_prefix(line.size() + 1);
  }
}

}  // namespace tuk::warn
