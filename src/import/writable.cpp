#include "import/writable.hpp"

#include <cstddef>
#include <string_view>

namespace tuk::json {

Unwritable CheckWritable(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return Unwritable::kNul;
  // The depth of "${" and the braces inside it, as the lexer follows them in a quoted string:
  // on the text's own bytes, since escapes never make a "$" or a brace.
  std::size_t depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 0) {
      if (c == '$' && i + 1 < text.size() && text[i + 1] == '{') {
        depth = 1;
        ++i;
      }
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      --depth;
    }
  }
  if (depth > 0 && !text.ends_with('\n')) return Unwritable::kOpenInterpolation;
  return Unwritable::kNo;
}

}  // namespace tuk::json
