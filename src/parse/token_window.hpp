#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tuk/position.hpp"

namespace tuk {

// A token as a second reading of a text met it.
struct ReadToken {
  int code = -1;            // the lexer's code: 0 for the end of the tokens, -1 for none at all
  TextPosition start;       // where it starts
  std::int64_t length = 0;  // the code points it takes on its first line; 0 for the end
  std::string text;         // the text of an IDENTIFIER, STRING, BOOL or NULL
  std::int64_t number = 0;  // the value of a NUMBER
};

// The n-th token of a text (from 1), with the few before it and the one after it: what the
// slips that a parse error may come from are recognised by. A text that ends or fails before
// its n-th token gives its last reading (code 0) as found.
struct TokenWindow {
  static constexpr std::size_t kBefore = 3;
  std::array<ReadToken, kBefore> before;  // before[0] just before found, before[1] before it...
  ReadToken found;
  ReadToken after;
  bool failed = false;  // the lexer recorded an error where it read found
};

TokenWindow tokensAround(std::string_view input, std::int64_t n);

// The byte of text at which the code point at p starts, counted as the lexer counts (lines from
// 1 at each "\n", columns in code points from 1); the text's size when p lies beyond it.
std::size_t byteAt(std::string_view text, TextPosition p);

// The code points from p to the end of its line, the line ending left out.
std::int64_t restOfLine(std::string_view text, TextPosition p);

}  // namespace tuk
