/*
 * Finds what keeps a text from being written in tuk; with both obstacles present, kNul wins.
 */
#include "import/writable.hpp"

#include <string_view>

#include "write/print_text.hpp"

namespace tuk::json {

Unwritable CheckWritable(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return Unwritable::kNul;
  // "${a" is refused here, while "${a" and a final newline passes.
  if (leavesInterpolationOpen(text) && !text.ends_with('\n')) return Unwritable::kOpenInterpolation;
  return Unwritable::kNo;
}

}  // namespace tuk::json
