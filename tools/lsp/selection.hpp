#pragma once

#include <cstddef>
#include <vector>

#include "lsp/byte_range.hpp"
#include "lsp/entries.hpp"

namespace tuk::lsp {

// A chain holds at most this many ranges, the innermost ones, before the whole document.
inline constexpr std::size_t kSelectionDepth = 64;

// The ranges that hold offset, innermost first, each holding the one before and none equal to
// it: the token there (a key, or a value's token; at the end of a token, that token), the
// scalar it is part of (-1e5 is four tokens), a section's keys, the list or body, the
// comments and entries inside a body's braces, the entry, and so on out through the entries
// around it up to the whole document. An offset between tokens starts at the smallest entry or
// body around it. An offset beyond the text counts as its end.
//
// The document is read once by the caller, however many offsets it asks about; each offset
// then costs a search among the tokens and a walk out as long as its chain.
std::vector<ByteRange> selectionRanges(const Document& doc, std::size_t offset);

}  // namespace tuk::lsp
