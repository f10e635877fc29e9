#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/line_index.hpp"
#include "lsp/params.hpp"

namespace tuk::lsp {

// A line known to start at a byte offset of a text: where the last change was, since the next
// one is most often on the same line or near after it.
struct LineHint {
  std::int64_t line = 0;
  std::size_t start = 0;
};

// An open document: the text as the client last sent it.
struct OpenDocument {
  std::string text;
  std::int64_t version = 0;
  bool dirty = true;  // its diagnostics are yet to be published for this text
  LineHint hint;      // a line start of text, for the next change
  // The schema file its diagnostics were last checked against, if any: a change to that file,
  // open in the editor, checks this document again.
  std::filesystem::path schema;
};

// One entry of a change notification: a range of the text to replace, or with no range, the
// whole text. text refers into the notification's JSON.
struct TextChange {
  std::optional<Range> range;
  std::string_view text;
};

// The entries of didChange's contentChanges, all read before any is applied, so that a change
// with one bad entry changes nothing.
std::vector<TextChange> readChanges(const json& contentChanges);

// Applies one change: positions beyond a line or the text are clamped to their ends, and a range
// whose end stands before its start is taken from end to start. hint must hold a line start of
// text (the default, line 0, always does); it is moved to one near the change.
void applyChange(std::string& text, const TextChange& change, Encoding encoding, LineHint& hint);

}  // namespace tuk::lsp
