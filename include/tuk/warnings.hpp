#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tuk/error.hpp"
#include "tuk/export.hpp"
#include "tuk/object.hpp"

namespace tuk {

// A remark on a text that parsed: something legal that is almost always a mistake.
struct Warning {
  std::string message;    // the remark alone, without a position
  std::int64_t line = 0;  // where it points, counted as Error's line and column
  std::int64_t column = 0;
  std::vector<Error::Note> notes;  // other places it refers to
};

// The warnings on a text that parsed, root being what Parse(text) returned; in the order of their
// places in the text (by line, then column). Each message is one of these, keys and markers
// quoted as AppendQuoted quotes them (cut after 64 bytes, with "..." before the closing quote):
//
// - "0755 is octal: 493", at the first digit of a number whose digits start with 0 and are more
//   than one, which reads them as octal: the number's digits as written, and their value in
//   decimal. The digits after an exponent ("1e010") are such a number; minus signs before one
//   are not part of it.
// - "\"name\" is given more than once in this body", at each node of a key after the key's first
//   in one body (the root's entries, or those of one "{...}"), with a note "first given here"
//   at the first. Repeating a block is normal: nothing is said when both nodes are bodies.
// - "\"Name\" differs only in case from \"name\"", at the first node of a key of a body that
//   equals an earlier key of the same body under simple case folding but not byte for byte,
//   with a note "\"name\" is given here" at the first node of the earliest such key. Bytes that
//   are not UTF-8 read as U+FFFD, as for Get's insensitive lookup.
// - "\"EOF\" does not end the heredoc: an end marker must start its line", at the marker of a
//   line of a heredoc's body that is the heredoc's marker after one or more spaces or tabs, with
//   nothing but spaces, tabs and carriage returns after it: only a marker at the very start of a
//   line ends a heredoc. The marker is quoted without the spaces, tabs and carriage returns at its
//   end, and compared without them. A note "the heredoc starts here" points at its "<<".
//
// Takes time linear in the length of the text and the size of the tree (but for sorting the
// warnings found), and no recursion, however deep the nesting. A text with no tree of its own, or
// a tree of another text, gives meaningless warnings but no fault. Throws std::bad_alloc when
// memory runs out.
TUK_API std::vector<Warning> Warnings(std::string_view text, const Object& root);

}  // namespace tuk
