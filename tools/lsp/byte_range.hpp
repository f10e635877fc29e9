#pragma once

#include <cstddef>

namespace tuk::lsp {

// A stretch of a document's text by byte offsets: [begin, end). The server turns it into the
// protocol's positions with a LineIndex.
struct ByteRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

}  // namespace tuk::lsp
