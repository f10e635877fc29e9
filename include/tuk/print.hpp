#pragma once

#include <string>

#include "tuk/export.hpp"
#include "tuk/object.hpp"

namespace tuk {

// Writes the entries of an object node (the root of a parsed tree) as canonical tuk text: one
// entry a line, bodies indented by two spaces a level, every node of a same-key chain as an
// entry of its own in chain order. Parsing the text gives back a tree with the same GoString.
// A node that is not an object, or holds no entries, gives an empty text. Only reads the tree.
//
// Keys are identifiers where they can be, else strings. Strings are quoted, or heredocs where a
// "${" left open would swallow the closing quote. Floats are written in plain digits with a
// point from 1e-7 up to 1e21 in magnitude and with an exponent beyond ("1e300"); since an
// exponent keeps only six places after the point of a mantissa, digits that do not fit go into
// an integer mantissa ("12345678e293"). Comments and layout of the original text are not kept.
//
// A tree built by hand can hold what no text gives: a code point 0 or bytes that are not UTF-8
// in a text, the integer -9223372036854775808, NaN or an infinity, a list inside a list, an
// object in a list or an empty list on an object. Such values are written all the same, but do
// not read back. Indentation stops growing after 32 levels, so that the text stays linear in the
// size of the tree; written with an explicit stack, whatever the depth.
TUK_API std::string Print(const Object& root);

}  // namespace tuk
