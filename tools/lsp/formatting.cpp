/*
 * Runs the library's formatter and wraps its result as one edit over the whole text.
 */
#include "lsp/formatting.hpp"

#include <utility>

#include "tuk/fmt.hpp"

namespace tuk::lsp {

json formattingEdits(std::string_view text, Encoding encoding) {
  FormatResult formatted = Format(text);
  if (formatted.err || formatted.text == text) return json::array();
  // The end is a line and a character in the client's encoding, not a byte offset.
  const Position end = LineIndex(text).position(text.size(), encoding);
  json range = {{"start", {{"line", 0}, {"character", 0}}},
                {"end", {{"line", end.line}, {"character", end.character}}}};
  return json::array({{{"range", std::move(range)}, {"newText", std::move(formatted.text)}}});
}

}  // namespace tuk::lsp
