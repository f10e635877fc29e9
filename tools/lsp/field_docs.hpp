#pragma once

#include <string>

#include "tuk/object.hpp"
#include "tuk/schema.hpp"

namespace tuk::lsp {

// What a schema says of a type, in a few words, for a completion's detail and a hover: a named
// type's name ("Service"), else its kind with its limits: "integer 1..65535", "duration 1ms..",
// "string, length ..64", "list of string, 1..8 elements" (the elements' type by its name or
// kind).
std::string typeDetail(const SchemaType& type);

// A value of a schema's tree as tuk text: a scalar as it would be written ("dev" quoted, 1.5,
// null), a list in brackets, a block as "{ … }".
std::string valueText(const Object& value);

// Markdown of everything a schema says of a field: its type (and whether it is required), its
// doc, its default, its deprecation, the values of an enumeration with their docs, and what
// its labels must be.
std::string fieldMarkdown(const SchemaField& field);

}  // namespace tuk::lsp
