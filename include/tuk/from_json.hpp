#pragma once

#include <cstdint>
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

// What FromJson may be told of a document's shape beyond what JSON shows (a schema knows it): how
// the members of its objects are held in tuk. Each object of the document has a scope, the
// shape's own handle on what it knows of that object's members: the top level's is Root(), and
// the scope of a member's objects (its value, its array's elements, its labels' values) is what
// Of returns for the member. A null scope knows nothing: the members of its object, and all
// within them, are mapped as FromJson maps them.
class TUK_API FromJsonShape {
 public:
  enum class Form : std::uint8_t {
    kAsJson,  // as FromJson maps it
    // An array is the key given once per element, even for one element (`port = 1` for [1]);
    // an empty array is no entry at all. A value of another kind is mapped as JSON.
    kNodes,
    // An object with members is the key given once per member, each time holding that member
    // alone: {"web": {...}, "db": {...}} is `service { web {...} }` then `service { db {...} }`,
    // the labelled blocks `service "web" {...}` and `service "db" {...}` as a parse reads them.
    // An empty object is the key's empty block; a value of another kind is mapped as JSON.
    kLabels,
  };
  struct Member {
    Form form = Form::kAsJson;
    const void* scope = nullptr;
  };

  virtual ~FromJsonShape() = default;
  virtual const void* Root() const = 0;
  // How the member key of an object whose scope is scope (never null) is held.
  virtual Member Of(const void* scope, std::string_view key) const = 0;
};

// FromJson, with the members mapped as shape says. What tuk cannot give back the same without
// the shape (an array of one object under a kNodes member) is no error here; the text is checked
// to read back as the same tree.
TUK_API FromJsonResult FromJson(std::string_view json, const FromJsonShape& shape);

}  // namespace tuk
