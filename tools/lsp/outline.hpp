#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lsp/byte_range.hpp"

namespace tuk::lsp {

// The protocol's numbers for the kinds of symbol that an outline uses.
namespace symbol_kind {
inline constexpr int Object = 19;  // a body, whether of a section or of `key = { ... }`
inline constexpr int Number = 16;
inline constexpr int String = 15;  // heredocs too
inline constexpr int Boolean = 17;
inline constexpr int Null = 21;
inline constexpr int Array = 18;  // a list
}  // namespace symbol_kind

// An entry of a document as an outline shows it.
struct Symbol {
  std::string name;     // the keys as written, quotes kept, one space between: service "web"
  std::string detail;   // a short rendering of a scalar or a list; empty for a body
  int kind = 0;         // a symbol_kind
  ByteRange range;      // from the first key to the end of the value, "}" or "]" included
  ByteRange selection;  // the keys, from the first to the end of the last; inside range
  std::vector<Symbol> children;  // the entries of a body, in the order of the text
};

// Bodies nested deeper than this leave their entries out of the outline: a symbol's children
// are never more than this many levels below the top, which bounds the depth that building and
// destroying the tree go to.
inline constexpr std::size_t kOutlineDepth = 64;

// An outline holds at most this many symbols: those of the first entries in the order of the
// text (a body's entry before its entries), so that every symbol's parent is in it too. An
// outline of more is no use to read, and a large file's whole outline (1.6 million entries in
// 28 MB) would be a reply of hundreds of megabytes that takes gigabytes to build.
inline constexpr std::size_t kOutlineSymbols = 10000;

// One symbol per entry of each body, in the order of the text, nested by bodies, down to
// kOutlineDepth and up to kOutlineSymbols symbols. A key or block given several times gives a
// symbol for each. Empty when the text does not parse.
std::vector<Symbol> documentSymbols(std::string_view text);

}  // namespace tuk::lsp
