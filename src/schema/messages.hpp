#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tuk/object.hpp"
#include "tuk/schema.hpp"

// The words of the problems that a schema finds, kept in one place so that they read alike.
namespace tuk::schema_words {

// A kind with its article: "a string", "an integer", "null", "any value".
std::string_view KindWords(SchemaKind kind) noexcept;

// What a node is, with its value when it is a scalar: "a string \"three\"", "an integer 5",
// "a boolean true", "null", "a list", "a block".
std::string Found(const Object& node);

// "expected an integer; found a string \"three\"", a named type named after its kind:
// "expected a block (Service); found an integer 5".
std::string Mismatch(const SchemaType& type, const Object& node);

// Appends "; found " and the node's value as the text gives it, for a number or a string.
void AppendFound(std::string& out, const Object& node);

// What a type's limits ask of a value, by its kind: "must be from 1 to 65535", "must be at least
// 3 characters long", "must hold at most 8 elements". The type has min or max.
std::string Limits(const SchemaType& type);

// "must be one of \"dev\", \"prod\"", the first ten values and a count of the others.
std::string OneOf(const SchemaType& type);

// "1 time", "3 times".
std::string Times(std::size_t n);

// "did you mean \"port\"?", or empty for no word.
std::string DidYouMean(std::string_view word);

}  // namespace tuk::schema_words
