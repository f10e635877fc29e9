#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "tuk/export.hpp"
#include "tuk/position.hpp"

namespace tuk {
class tukLex;
}

// A text that parses, read into its tokens and entries by byte ranges: what editors and editing
// tools need to point into the text itself, where the tree (tuk/object.hpp) keeps values.
namespace tuk::syntax {

// A stretch of a text by byte offsets: [begin, end).
struct ByteRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// What a value is, as a person would name it.
enum class ValueKind : std::uint8_t { Integer, Float, String, Boolean, Null, List, Block };

// A token of the text.
struct Token {
  ByteRange range;  // a heredoc's without the line end that its end marker consumes
  ByteRange notes;  // the comments between the token before and this one; empty at range.begin
                    // when there are none
  int code = 0;
  std::string_view value;  // what a key token stands for: an identifier, a string's text once
                           // its escapes are read, a heredoc's lines
  TextPosition pos;        // where it starts, as the parser places the nodes it makes
};

// A value made of one or more tokens: a string, true, false, null, or a number with its minus
// signs and exponent (--1e5 is five tokens).
struct Scalar {
  std::size_t first = 0;  // its tokens: [first, end)
  std::size_t end = 0;
  ByteRange range;
  ValueKind kind = ValueKind::Null;
};

inline constexpr std::size_t kNoEntry = SIZE_MAX;

// An entry of a body: an assignment, key = value, or a section, keys { entries }.
struct Entry {
  std::size_t parent = kNoEntry;  // the entry whose body holds this one; kNoEntry at the top
  std::size_t depth = 0;          // the bodies around it
  std::size_t firstKey = 0;       // its keys are the tokens [firstKey, firstKey + keyCount)
  std::size_t keyCount = 0;
  bool assignment = false;
  ValueKind kind = ValueKind::Null;
  std::size_t valueBegin = 0;  // the value's tokens: [valueBegin, valueEnd)
  std::size_t valueEnd = 0;
  std::size_t firstElement = 0;  // a list's elements: Text::elements[firstElement, +count)
  std::size_t elementCount = 0;
  ByteRange keys;   // from the first key to the end of the last
  ByteRange value;  // a scalar, a list with its brackets, a body with its braces
  ByteRange range;  // from the first key to the end of the value
};

// A text that parses, read into its entries: one walk of the token stream.
struct TUK_API Text {
  Text();
  Text(Text&&) noexcept;
  Text& operator=(Text&&) noexcept;
  ~Text();

  std::string_view text;
  std::vector<Token> tokens;
  std::vector<Entry> entries;      // in the order of the text: a body's entry before its entries
  std::vector<Scalar> elements;    // the elements of every list, in the order of the text
  std::vector<std::size_t> owner;  // by token: the entry whose keys, "=" or value it is (the
                                   // braces of a body too, not the entries inside)
  std::unique_ptr<tukLex> lexer;   // keeps the texts of Token::value that the lexer made

  std::string_view source(ByteRange r) const { return text.substr(r.begin, r.end - r.begin); }
  // The index of the token that holds offset (begin <= offset < end), or tokens.size().
  std::size_t tokenAt(std::size_t offset) const;
  // The number of tokens that end at or before offset.
  std::size_t tokensBefore(std::size_t offset) const;
  // The index of the token that starts at pos, or tokens.size().
  std::size_t tokenStartingAt(TextPosition pos) const;
  // The list element of entry e that token t belongs to, or nullptr (a bracket or a comma).
  const Scalar* elementAt(const Entry& e, std::size_t t) const;
  // The comments and entries between a body's braces (its entry e), without the blank space
  // around them; empty when there are none.
  ByteRange inside(const Entry& e) const;
  // How many entries of the body that holds entry e (or of the top level) have e's first key,
  // e among them; keys compare as the parser reads them, so "a" and a are one key.
  std::size_t timesGiven(std::size_t e) const;
};

// The entries of a text, or nothing when it does not parse (or holds a code point 0, where the
// parse stops reading). The text is not copied: it must outlive the result. Linear in the text;
// no recursion.
TUK_API std::optional<Text> Read(std::string_view text);

}  // namespace tuk::syntax
