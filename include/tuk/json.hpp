#pragma once

#include <string>

#include "tuk/export.hpp"
#include "tuk/object.hpp"

namespace tuk {

// Appends node as one compact JSON value, the way its parent's member shows it: a node alone on
// its chain gives its value, a chain of several nodes an array of their values in chain order.
// Values map as follows: an object is a JSON object with one member per entry (per chain head),
// an object with no value is {}; a list is an array; other nodes are written as their Value
// holds: nothing (a nil node) is null; an int is an integer; a float is a number that reads back
// as the same double and always has a point or an exponent ("1.0", "1e+21"); a string is a JSON
// string, with control characters as \u00XX and bytes that are not UTF-8 as \ufffd; a bool is
// true or false. What no parse makes: NaN, the infinities and a list held by a node of another
// kind are null; null references are null in a list and left out of an object.
//
// The root of a parsed tree gives a JSON object. Only reads the tree. Written with an explicit
// stack, in time linear in the size of the tree, whatever its depth.
TUK_API void AppendJson(std::string& out, const Object& node);
// AppendJson into a new string.
TUK_API std::string ToJson(const Object& node);

}  // namespace tuk
