#pragma once

#include <cstddef>
#include <string_view>

#include "lsp/byte_range.hpp"

namespace tuk::lsp {

// The token that starts at a byte offset of a text, as the lexer reads it: a key, a string, a
// number's first token, a bracket. A place where no token starts (white space, a comment, the
// end, a lexer error) gives the one code point there, or nothing at the end. Time linear in the
// token.
ByteRange tokenExtent(std::string_view text, std::size_t offset);

}  // namespace tuk::lsp
