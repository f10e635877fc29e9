/*
 * Turns byte offsets into line-based places and back, finding the line in tables of line starts
 * and the column by decoding code points. The constructor fills both tables in one pass; the text
 * is only viewed, so it must outlive the index unchanged. The const conversions update mutable
 * caches: a cursor per encoding and direction for protocol places, and for tuk's places marks that
 * grow as far as the lines asked for.
 */
#include "lsp/line_index.hpp"

#include <algorithm>

#include "unicode/utf8.hpp"

namespace tuk::lsp {

namespace {

constexpr std::int64_t kMarkEvery = 64;  // code points between two marks of tukOffset

// The units that a code point of len bytes takes in an encoding.
std::int64_t unitsOf(const utf8::Decoded& d, Encoding encoding) {
  // U+1F600 counts as 4 in Utf8, 2 in Utf16 and 1 in Utf32.
  switch (encoding) {
    case Encoding::Utf8:
      return std::int64_t(d.len);
    case Encoding::Utf16:
      return d.cp >= 0x10000 ? 2 : 1;
    case Encoding::Utf32:
      break;
  }
  return 1;
}

}  // namespace

// A "\r\n" is recorded once, at its "\n": "a\r\nb\rc" gives starts_ {0, 3, 5} and tukStarts_ {0,
// 3}.
LineIndex::LineIndex(std::string_view text) : text_(text), starts_{0}, tukStarts_{0} {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      starts_.push_back(i + 1);
      tukStarts_.push_back(i + 1);
    } else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
      starts_.push_back(i + 1);
    }
  }
}

std::size_t LineIndex::lineEnd(std::size_t line) const {
  if (line + 1 >= starts_.size()) return text_.size();
  std::size_t end = starts_[line + 1] - 1;  // at its "\n" or lone "\r"
  // An empty line at offset 0 has no byte before its "\n", so text_[end - 1] must not be read
  // there.
  if (text_[end] == '\n' && end > starts_[line] && text_[end - 1] == '\r') --end;
  return end;
}

std::size_t LineIndex::tukLineEnd(std::size_t line) const {
  return line + 1 < tukStarts_.size() ? tukStarts_[line + 1] - 1 : text_.size();
}

Position LineIndex::position(std::size_t offset, Encoding encoding) const {
  offset = std::min(offset, text_.size());
  const auto line =
      std::size_t(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin() - 1);
  const std::size_t end = lineEnd(line);
  offset = std::min(offset, end);
  Cursor& c = toPosition_[int(encoding)];
  // The cursor can only move forward on its own line, so another line or an earlier offset
  // restarts it. A fresh cursor's SIZE_MAX matches no line.
  if (c.line != line || c.offset > offset) c = {line, starts_[line], 0};
  while (c.offset < offset) {
    const utf8::Decoded d = utf8::decode(text_.substr(c.offset, end - c.offset));
    if (c.offset + d.len > offset) break;
    c.units += unitsOf(d, encoding);
    c.offset += d.len;
  }
  return {std::int64_t(line), c.units};
}

std::size_t LineIndex::offset(Position position, Encoding encoding) const {
  if (position.line < 0) return 0;
  if (std::uint64_t(position.line) >= starts_.size()) return text_.size();
  const auto line = std::size_t(position.line);
  const std::size_t end = lineEnd(line);
  const std::int64_t target = std::max<std::int64_t>(position.character, 0);
  Cursor& c = toOffset_[int(encoding)];
  if (c.line != line || c.units > target) c = {line, starts_[line], 0};
  while (c.offset < end) {
    const utf8::Decoded d = utf8::decode(text_.substr(c.offset, end - c.offset));
    const std::int64_t units = unitsOf(d, encoding);
    // With a target of 1 before a surrogate pair, 0 + 2 > 1 stops the walk at the pair's start.
    if (c.units + units > target) break;
    c.units += units;
    c.offset += d.len;
  }
  return c.offset;
}

void LineIndex::readThrough(std::size_t line) const {
  const std::size_t end = tukLineEnd(line);
  // The "<=" also reads the line's own "\n", which records the code points before the next line;
  // tukOffset takes this line's length from that.
  while (readBytes_ < text_.size() && readBytes_ <= end) {
    const char first = text_[readBytes_];
    readBytes_ += utf8::decode(text_.substr(readBytes_)).len;
    ++readPoints_;
    if (first == '\n') tukLinePoints_.push_back(readPoints_);
    if (readPoints_ % kMarkEvery == 0) marks_.push_back(readBytes_);
  }
}

std::size_t LineIndex::tukOffset(std::int64_t line, std::int64_t column) const {
  if (line < 1) return 0;
  if (std::uint64_t(line) > tukStarts_.size()) return text_.size();
  const auto at = std::size_t(line - 1);
  readThrough(at);
  // The line's code points, its "\n" left out; the last line's run to the end of the text.
  const std::int64_t start = tukLinePoints_[at];
  const std::int64_t length =
      (at + 1 < tukLinePoints_.size() ? tukLinePoints_[at + 1] - 1 : readPoints_) - start;
  const std::int64_t target = start + std::clamp<std::int64_t>(column - 1, 0, length);
  // Target 130 starts at marks_[2], which is code point 128, and decodes 2 more; the walk never
  // exceeds 63.
  std::size_t offset = marks_[std::size_t(target / kMarkEvery)];
  for (std::int64_t n = target % kMarkEvery; n > 0; --n)
    offset += utf8::decode(text_.substr(offset)).len;
  return offset;
}

std::string_view LineIndex::tukLine(std::int64_t line) const {
  if (line < 1 || std::uint64_t(line) > tukStarts_.size()) return {};
  const std::size_t start = tukStarts_[std::size_t(line - 1)];
  return text_.substr(start, tukLineEnd(std::size_t(line - 1)) - start);
}

}  // namespace tuk::lsp
