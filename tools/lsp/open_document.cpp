#include "lsp/open_document.hpp"

#include <algorithm>
#include <utility>

namespace tuk::lsp {

std::vector<TextChange> readChanges(const json& contentChanges) {
  if (!contentChanges.is_array()) throw InvalidParams("contentChanges must be an array");
  std::vector<TextChange> changes;
  changes.reserve(contentChanges.size());
  for (const json& c : contentChanges) {
    TextChange change{.range = std::nullopt, .text = stringMember(c, "text")};
    if (c.contains("range")) change.range = rangeOf(member(c, "range"));
    changes.push_back(change);
  }
  return changes;
}

namespace {

// Where a position is: its byte offset, and the start of its line.
struct Found {
  std::size_t offset = 0;
  LineHint line;
};

// Finds a protocol position as LineIndex would. A change comes at every keystroke, and indexing
// every line of a large text each time would cost more than all else: in a text with no "\r",
// where only "\n" ends lines, the line is found with memchr, from the hint when it lies at or
// before it, and only that line is indexed.
Found find(std::string_view text, Position position, Encoding encoding, LineHint hint) {
  if (text.find('\r') != std::string_view::npos)
    return {.offset = LineIndex(text).offset(position, encoding), .line = {}};
  if (position.line < hint.line) hint = {};
  const std::int64_t target = std::max<std::int64_t>(position.line, 0);
  for (; hint.line < target; ++hint.line) {
    const std::size_t newline = text.find('\n', hint.start);
    if (newline == std::string_view::npos) return {.offset = text.size(), .line = hint};
    hint.start = newline + 1;
  }
  const std::string_view line = text.substr(hint.start, text.find('\n', hint.start) - hint.start);
  return {.offset = hint.start + LineIndex(line).offset({0, position.character}, encoding),
          .line = hint};
}

}  // namespace

void applyChange(std::string& text, const TextChange& change, Encoding encoding, LineHint& hint) {
  if (!change.range) {
    text.assign(change.text);
    hint = {};
    return;
  }
  Found begin = find(text, change.range->start, encoding, hint);
  Found end = find(text, change.range->end, encoding, hint);
  if (end.offset < begin.offset) std::swap(begin, end);
  text.replace(begin.offset, end.offset - begin.offset, change.text);
  // The change leaves the text before its start, and so where that line starts, as it was.
  hint = begin.line;
}

}  // namespace tuk::lsp
