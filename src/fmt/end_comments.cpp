/*
 * Rebuilds the text in one forward pass, copying the stretches between padded comments, so each
 * `at` stays an offset into the unpadded input.
 */
#include "fmt/end_comments.hpp"

#include <algorithm>

namespace tuk {

namespace {

bool sameRun(const EndComment& before, const EndComment& after) {
  return after.line == before.line + 1 && after.group == before.group;
}

}  // namespace

std::string lineUpEndComments(std::string text, std::span<const EndComment> comments,
                              std::size_t widest) {
  if (comments.empty()) return text;
  std::string out;
  std::size_t copied = 0;
  for (std::size_t first = 0; first < comments.size();) {
    std::size_t end = first + 1;
    while (end < comments.size() && sameRun(comments[end - 1], comments[end]))
      ++end;
    std::size_t column = 0;
    for (std::size_t i = first; i < end; ++i) {
      if (comments[i].width <= widest) column = std::max(column, comments[i].width);
    }
    for (std::size_t i = first; i < end; ++i) {
      const EndComment& c = comments[i];
      // Widths 4, 9 and 120 with `widest` 100 give column 9: the first comment gets 5 spaces, the
      // others stay put.
      if (c.width >= column) continue;
      out.append(text, copied, c.at - copied);
      out.append(column - c.width, ' ');
      copied = c.at;
    }
    first = end;
  }
  // Every `at` follows a space and so exceeds 0: 0 here means nothing was padded.
  if (copied == 0) return text;
  out.append(text, copied);
  return out;
}

}  // namespace tuk
