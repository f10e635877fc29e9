#pragma once

#include <string>
#include <string_view>

#include "tuk/from_json.hpp"
#include "tuk/object.hpp"
#include "tuk/schema.hpp"
#include "tuk/schema_export.hpp"

// JSON of a stable shape, with a schema. Without one, the JSON of a tree shows what the text
// happens to hold: a key given once is its value, a key given several times an array. A schema
// says what a key may hold, and so how its JSON is shaped whatever the text holds.
namespace tuk {

// What ToJson may be asked besides the tree.
struct ShapeOptions {
  // Write the fields that a block does not give, but whose schema gives a default, with their
  // default (in an array for a repeated field), after the keys given, in the schema's order: in
  // the blocks that are given (a block that is not given is not made up).
  bool defaults = false;
};

// The compact JSON of root, a parsed tree, as AppendJson writes it, but shaped by the schema: a
// field with repeat is an array of its nodes' values whenever it is given, even once; a labelled
// field (service "web" { }) is an object of its labels, whatever the count of its nodes:
// {"service": {"web": {...}, "db": {...}}}. A key that the schema does not know, and anything
// within a value that the schema takes as any, is written as AppendJson writes it.
//
// root is meant to be valid by the schema. Where it is not, each member that breaks its field's
// shape is written as AppendJson writes it: a key without repeat given several times is an array
// of its values; a labelled field whose node is no block, or that holds a label twice, is its
// nodes' plain JSON; a value of the wrong kind is its own. The JSON then need not read back.
//
// In time linear in the tree (and in the defaults written); no recursion follows its depth.
TUK_SCHEMA_API std::string ToJson(const Schema& schema, const Object& root,
                                  const ShapeOptions& options = {});

// The tuk text for a JSON document shaped as ToJson shapes it, in the standard layout: FromJson,
// but an array under a repeated field is the key given once per element (even one; an empty
// array is no entry), and an object under a labelled field one labelled block per member. For
// a tree valid by the schema, FromJson(schema, ToJson(schema, tree)) parses to a tree whose
// ToJson(schema, ...) is the same JSON. Errors are FromJson's.
TUK_SCHEMA_API FromJsonResult FromJson(const Schema& schema, std::string_view json);

}  // namespace tuk
