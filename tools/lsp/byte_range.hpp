#pragma once

#include "tuk/syntax.hpp"

namespace tuk::lsp {

// A stretch of a document's text by byte offsets. The server turns it into the protocol's
// positions with a LineIndex.
using syntax::ByteRange;

}  // namespace tuk::lsp
