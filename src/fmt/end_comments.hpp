#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace tuk {

// A comment that ends a line of formatted text (with any others after it on that line).
struct EndComment {
  std::size_t at;     // where it starts in the text, after the one space that parts it from the
                      // line's other words
  std::size_t line;   // the line it stands on, counting from 0
  std::size_t width;  // the columns of the line before that space
  std::size_t group;  // lines of one body, or of one list, share a group
};

// Lines up the end-of-line comments of each run: consecutive lines of one group that each end
// with a comment. Each comment of a run moves right, after padding, to one column past the widest
// line of its run; a line wider than `widest` keeps its comment one space after it and does not
// count, so no comment is padded by more than `widest` columns. The comments are in text order.
std::string lineUpEndComments(std::string text, std::span<const EndComment> comments,
                              std::size_t widest);

}  // namespace tuk
