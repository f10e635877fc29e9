#pragma once

#include "tuk/parse.hpp"

namespace tuk {

// What a parse gives when memory runs out: an error about no place in the text (line and
// column 0), whose short message needs no memory of its own.
inline ParseResult outOfMemory() noexcept {
  ParseResult r;
  r.err.emplace();
  r.err->message = "out of memory";
  return r;
}

}  // namespace tuk
