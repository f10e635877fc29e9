#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tuk::lsp {

// How a client counts the characters of a line: UTF-16 code units (the protocol's default),
// bytes of UTF-8, or code points.
enum class Encoding { Utf16, Utf8, Utf32 };

// A place as the protocol gives it: a line from 0, and the characters before it on the line.
struct Position {
  std::int64_t line = 0;
  std::int64_t character = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// Where the lines of a document start, by the protocol's rule (a line ends at "\n", "\r\n" or a
// lone "\r") and by tuk's (only "\n" ends a line; its columns count code points, a byte that is
// not UTF-8 as one), so that places convert between byte offsets, protocol positions and the
// lines and columns of tuk's errors and nodes. Conversions to and from protocol positions walk a
// line from the last place asked for on it when they move forward, so that asking in the order
// of the text costs time linear in it; tuk's places are found in time bounded by a constant
// after a first reading of the text up to them, in any order. Not for use by several threads at
// once.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);

  std::string_view text() const { return text_; }

  // The protocol's position of a byte offset (clamped to the text's size). An offset inside a
  // code point, or between the "\r" and "\n" of a line end, counts as the place before it.
  Position position(std::size_t offset, Encoding encoding) const;

  // The byte offset of a protocol position: a line beyond the last is the end of the text, a
  // character beyond the line's end is that end (before its line ending), and one inside a code
  // point (half a surrogate pair) is that code point's start.
  std::size_t offset(Position position, Encoding encoding) const;

  // The byte offset of the code point that tuk's line (from 1) and column (from 1; 0 is the
  // line's start) name; clamped to the line's end and the text's end.
  std::size_t tukOffset(std::int64_t line, std::int64_t column) const;

  // tuk's line (from 1) without its "\n" (a "\r" before it stays); empty when the text has no
  // such line.
  std::string_view tukLine(std::int64_t line) const;

 private:
  // A place already found on a line: its byte offset and the units before it on its line.
  struct Cursor {
    std::size_t line = SIZE_MAX;
    std::size_t offset = 0;
    std::int64_t units = 0;
  };
  // Where the text of a line ends, its line ending left out.
  std::size_t lineEnd(std::size_t line) const;
  std::size_t tukLineEnd(std::size_t line) const;
  // Reads the text's code points on up to the end of tuk's line (from 0), marking them.
  void readThrough(std::size_t line) const;

  std::string_view text_;
  std::vector<std::size_t> starts_;     // the protocol's line starts
  std::vector<std::size_t> tukStarts_;  // tuk's line starts
  mutable Cursor toPosition_[3];        // by encoding, for position()
  mutable Cursor toOffset_[3];          // by encoding, for offset()
  // For tukOffset, as far as the text has been read: the code points before each of tuk's
  // lines, and where every 64th code point of the text starts (the first among them).
  mutable std::vector<std::int64_t> tukLinePoints_{0};
  mutable std::vector<std::size_t> marks_{0};
  mutable std::size_t readBytes_ = 0;
  mutable std::int64_t readPoints_ = 0;
};

}  // namespace tuk::lsp
