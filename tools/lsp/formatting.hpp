#pragma once

#include <string_view>

#include "lsp/line_index.hpp"
#include "lsp/protocol.hpp"

namespace tuk::lsp {

// The edits (a TextEdit[]) that put a text in the standard layout: one that replaces the whole
// text, or none when it is already so or cannot be formatted (it does not parse, or holds a
// code point 0). The whole text is replaced because the layout lines up "=" across entries and
// re-indents whole bodies: a smaller edit would only save bytes on the wire.
json formattingEdits(std::string_view text, Encoding encoding);

}  // namespace tuk::lsp
