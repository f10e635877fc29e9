/*
 * Measures the longest run of backticks first, then builds both fences from it: "a``b" gets three
 * on each side.
 */
#include "lsp/markdown_code.hpp"

#include <algorithm>
#include <cstddef>

namespace tuk::lsp {

std::string markdownCode(std::string_view text) {
  std::size_t run = 0;
  std::size_t longest = 0;
  for (const char c : text) {
    run = c == '`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  const std::string fence(longest + 1, '`');
  // The space keeps a backtick at the edge of text from joining the fence.
  const char* pad = longest > 0 ? " " : "";
  return fence + pad + std::string(text) + pad + fence;
}

}  // namespace tuk::lsp
