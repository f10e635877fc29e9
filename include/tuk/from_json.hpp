#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tuk/error.hpp"
#include "tuk/export.hpp"

namespace tuk {

// What FromJson returns: the tuk text, or err (and an empty text).
struct FromJsonResult {
  std::string text;
  std::optional<Error> err;
};

// A tuk text for a JSON document (RFC 8259, UTF-8; a byte order mark at the start is skipped), in
// the standard layout that Format gives, whose ToJson is the same JSON: the same members in the
// same order, the same strings, and numbers of the same value and kind (integer or float).
//
// The top level must be an object; its members become the text's entries. A member whose value
// is an object becomes a section (`key {}` for an empty one); a string, number, boolean or null
// an assignment; an array of scalars, or an empty one, a list (`key = [1, null]`); any other
// array of two or more elements a key given once per element, as tuk writes an entry given more
// than once (`key { ... }` for an object, `key = [...]` for an array of scalars, `key = v` for
// a scalar). An integer is a tuk integer, a number with a fraction or an exponent a float of the
// same double (one too small for a double is zero).
//
// What tuk cannot hold so that its JSON comes back the same is an error, naming the JSON path
// of the value: a top level that is not an object; a key given twice in one object; an array of
// one object or one array (it would come back as that value alone); an array or object inside
// an array that becomes a list; an integer beyond ±9223372036854775807; a float beyond the range
// of a double; a code point 0 in a string or key; and a text with a "${" that is never closed
// unless it ends with a newline (tuk reads it as a heredoc then). Syntax errors name what was
// expected. Either kind of error has message "Line L, column C: ...", with the place in the
// JSON text (columns count code points from 1); running out of memory gives "out of memory",
// with line 0. Never throws. Takes time linear in the length of the JSON, and no recursion,
// however deep the nesting.
TUK_API FromJsonResult FromJson(std::string_view json);

}  // namespace tuk
