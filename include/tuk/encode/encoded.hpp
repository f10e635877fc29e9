#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tuk/export.hpp"

namespace tuk {

struct EncodedEntry;

// A value as Encode writes it: plain data, which two encodings of one type can be compared by.
struct Encoded {
  enum class Kind : std::uint8_t {
    Absent,    // no entry at all: an empty optional
    Scalar,    // one value, as text
    List,      // a list of scalars
    Block,     // a body of entries
    Repeated,  // a key given several times, one entry per item
  };

  Kind kind = Kind::Absent;
  // Scalar: its tuk text: 8080, -1.5, true, null, "web" (a string quoted, or a heredoc, which
  // ends with the newline after its end marker).
  std::string text;
  // List: the tuk text of each element.
  std::vector<std::string> elements;
  // Block: its entries, in order (a key may repeat).
  std::vector<EncodedEntry> entries;
  // Repeated: the blocks (or values) that the key is given as, one entry each.
  std::vector<Encoded> items;

  friend bool operator==(const Encoded&, const Encoded&);
};

// One entry of a block: its key (the key itself, not its tuk text) and its value.
struct EncodedEntry {
  std::string key;
  Encoded value;

  friend bool operator==(const EncodedEntry& a, const EncodedEntry& b) {
    return a.key == b.key && a.value == b.value;
  }
};

// Member by member, as a defaulted one would be; written out, as some compilers fail to define
// defaulted comparisons that call each other through vectors.
inline bool operator==(const Encoded& a, const Encoded& b) {
  return a.kind == b.kind && a.text == b.text && a.elements == b.elements &&
         a.entries == b.entries && a.items == b.items;
}

// The text of block's entries, unformatted: one entry a line, `key = value`, a block as
// `key {` and its entries indented two spaces a level (at most 32 levels) and `}`, a list as
// `[a, b]`, a Repeated value as one entry per item under the same key, an Absent one not at all.
// Anything but a Block gives an empty text. Walks the tree without recursion, however deep.
// Encode passes the text through Format for the standard layout.
TUK_API std::string EncodedText(const Encoded& block);

}  // namespace tuk
