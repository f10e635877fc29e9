#pragma once

#include <string>

#include "tuk/schema.hpp"
#include "tuk/schema_export.hpp"

namespace tuk {

// Writes a JSON Schema (draft 2020-12) of the rules of a schema, for documents as ToJson shows
// them: a key given several times is an array of its values, a labelled key an object of its
// labels (an array of one-label objects for several nodes), integers JSON integers. Named types
// become $defs that the types using them $ref, so a type that holds itself stays finite.
//
// Some rules have no JSON Schema form and are left out, so the JSON Schema takes somewhat more
// than the schema does: a label given in two nodes of a key, a key of type any given twice (its
// array of values is a value too), an integer written as a float with no fraction (2.0, which
// JSON Schema calls an integer), deprecation (a warning, not a failure), the limits of a
// duration written as a text (its form is checked, the time it gives is not). Patterns are
// anchored at both ends but otherwise copied: RE2 syntax that ECMA-262 lacks stays as written.
//
// The text is compact JSON, written with explicit stacks whatever the depth of the types.
TUK_SCHEMA_API std::string ToJsonSchema(const Schema& schema);

}  // namespace tuk
