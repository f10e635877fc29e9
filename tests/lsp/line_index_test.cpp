#include "lsp/line_index.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tuk::lsp {
namespace {

// Lines end at "\n", "\r\n" or a lone "\r" for the protocol, at "\n" alone for tuk; characters
// count in the client's encoding. "é" is 2 bytes and 1 UTF-16 unit, "😀" 4 bytes and 2 units.
TEST(LineIndex, ConvertsBetweenOffsetsAndPositions) {
  const std::string_view text = "a = \"é😀\"\r\nb\rc\n\xff x";
  const LineIndex index(text);
  const struct {
    std::size_t offset;
    Position utf16, utf8, utf32;
  } cases[] = {
      {0, {0, 0}, {0, 0}, {0, 0}},   {5, {0, 5}, {0, 5}, {0, 5}},  // "é"
      {7, {0, 6}, {0, 7}, {0, 6}},                                 // "😀"
      {11, {0, 8}, {0, 11}, {0, 7}},                               // the closing quote
      {12, {0, 9}, {0, 12}, {0, 8}},                               // the line's end, before "\r\n"
      {14, {1, 0}, {1, 0}, {1, 0}},                                // "b"
      {16, {2, 0}, {2, 0}, {2, 0}},                                // "c", after a lone "\r"
      {19, {3, 1}, {3, 1}, {3, 1}},                                // after a byte that is not UTF-8
      {21, {3, 3}, {3, 3}, {3, 3}},                                // the end of the text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(index.position(c.offset, Encoding::Utf16), c.utf16);
    EXPECT_EQ(index.position(c.offset, Encoding::Utf8), c.utf8);
    EXPECT_EQ(index.position(c.offset, Encoding::Utf32), c.utf32);
    EXPECT_EQ(index.offset(c.utf16, Encoding::Utf16), c.offset);
    EXPECT_EQ(index.offset(c.utf8, Encoding::Utf8), c.offset);
    EXPECT_EQ(index.offset(c.utf32, Encoding::Utf32), c.offset);
  }
  // Between "\r" and "\n", inside a code point, half a surrogate pair, beyond a line or the text.
  EXPECT_EQ(index.position(13, Encoding::Utf16), (Position{0, 9}));
  EXPECT_EQ(index.position(8, Encoding::Utf16), (Position{0, 6}));
  EXPECT_EQ(index.offset({0, 7}, Encoding::Utf16), 7u);
  EXPECT_EQ(index.offset({1, 99}, Encoding::Utf16), 15u);
  EXPECT_EQ(index.offset({9, 0}, Encoding::Utf16), text.size());
  EXPECT_EQ(index.offset({-1, 0}, Encoding::Utf16), 0u);
}

// tuk counts lines at "\n" only and columns in code points, 0 being the line's start.
TEST(LineIndex, FindsTheOffsetsOfTukPlaces) {
  const std::string_view text = "a = \"é\"\r\nb\rc = 1\n";
  const LineIndex index(text);
  EXPECT_EQ(index.tukOffset(1, 1), 0u);
  EXPECT_EQ(index.tukOffset(1, 0), 0u);
  EXPECT_EQ(index.tukOffset(1, 6), 5u);   // "é"
  EXPECT_EQ(index.tukOffset(1, 7), 7u);   // the closing quote
  EXPECT_EQ(index.tukOffset(2, 3), 12u);  // "c": a lone "\r" is a column, not a line end
  EXPECT_EQ(index.tukOffset(2, 99), 17u);
  EXPECT_EQ(index.tukOffset(3, 1), text.size());
  EXPECT_EQ(index.tukOffset(9, 1), text.size());
}

// Places are found asked in any order, back and forth between lines and along them: on lines of
// lengths around the marks that the index keeps every 64 code points, the text ending just at
// one, with code points of each width, bytes that are not UTF-8 (a sequence cut by the line's end
// among them) and "\r" inside them.
TEST(LineIndex, FindsTukPlacesInAnyOrder) {
  const std::string_view pieces[] = {"a",    "\xc3\xa9", "\xe2", "\x82", "\xf0\x9f\x98\x80",
                                     "\xff", "\r",       "\t"};
  std::string text;
  // By line: where each of its code points starts, then where the line ends.
  std::vector<std::vector<std::size_t>> starts;
  for (const int length : {0, 63, 64, 65, 300, 15}) {  // 512 code points with the "\n"s
    if (!starts.empty()) text += '\n';
    starts.emplace_back();
    for (int i = 0; i < length; ++i) {
      starts.back().push_back(text.size());
      text += pieces[std::size_t(i) % std::size(pieces)];
    }
    starts.back().push_back(text.size());
  }
  struct Place {
    std::int64_t line, column;
    std::size_t offset;
  };
  std::vector<Place> places;
  for (std::size_t line = 0; line < starts.size(); ++line) {
    const auto length = std::int64_t(starts[line].size()) - 1;
    for (std::int64_t column = 0; column <= length + 2; ++column) {
      const std::int64_t at = std::clamp<std::int64_t>(column - 1, 0, length);
      places.push_back({std::int64_t(line) + 1, column, starts[line][std::size_t(at)]});
    }
  }
  std::ranges::shuffle(places, std::mt19937(7));
  const LineIndex index(text);
  for (const Place& p : places) {
    SCOPED_TRACE(testing::Message() << "line " << p.line << ", column " << p.column);
    ASSERT_EQ(index.tukOffset(p.line, p.column), p.offset);
  }
  // A line's text, without its "\n" alone.
  for (std::size_t line = 0; line < starts.size(); ++line) {
    const std::size_t start = starts[line].front();
    EXPECT_EQ(index.tukLine(std::int64_t(line) + 1),
              text.substr(start, starts[line].back() - start));
  }
  EXPECT_EQ(index.tukLine(0), "");
  EXPECT_EQ(index.tukLine(7), "");
}

}  // namespace
}  // namespace tuk::lsp
