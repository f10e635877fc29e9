#pragma once

#include <algorithm>
#include <cstdint>

namespace tuk {

// Where something starts in a text: its line, counted from 1, and its column, the code points
// read on the line up to and including its first one (so a line's first code point is in column
// 1, as in error messages). Line 0 means unknown: a node built by hand, not by Parse. A line or
// column beyond 2^32 - 1 is clamped to that.
struct Position {
  std::uint32_t line = 0;
  std::uint32_t column = 0;

  bool known() const noexcept { return line != 0; }
  friend bool operator==(const Position&, const Position&) = default;

  // A position from counts that are at least 0.
  static constexpr Position Clamped(std::int64_t line, std::int64_t column) noexcept {
    constexpr std::uint64_t kMax = UINT32_MAX;
    return {std::uint32_t(std::min(std::uint64_t(line), kMax)),
            std::uint32_t(std::min(std::uint64_t(column), kMax))};
  }
};

// A place in a text as the lexer reads it and the parser reports it, counted as Position counts
// but as wide as an error's line and column (Error::line, Error::column), so that a note points
// where its error does however long the text. A node keeps its place clamped.
struct TextPosition {
  std::int64_t line = 0;
  std::int64_t column = 0;

  bool known() const noexcept { return line != 0; }
  friend bool operator==(const TextPosition&, const TextPosition&) = default;

  // The place as a node keeps it.
  constexpr Position clamped() const noexcept { return Position::Clamped(line, column); }
};

}  // namespace tuk
