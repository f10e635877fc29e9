#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lsp/byte_range.hpp"
#include "tuk/syntax.hpp"

namespace tuk::lsp {

// The server reads a text's entries as the library does (tuk/syntax.hpp).
using syntax::Entry;
using syntax::kNoEntry;
using syntax::Scalar;
using syntax::Token;
using syntax::ValueKind;
using Document = syntax::Text;

// The entries of a text, or nothing when it does not parse.
inline std::optional<Document> readDocument(std::string_view text) {
  return syntax::Read(text);
}

// Text for a person to read in an editor's margin or tooltip: the first line of s alone, at
// most `limit` code points of it, with "…" where some was left out. Tabs become spaces, and
// bytes that are not UTF-8 and other control characters U+FFFD, so that it is valid UTF-8 and
// stays on one line.
std::string shortText(std::string_view s, std::size_t limit);

}  // namespace tuk::lsp
