#pragma once

#include <string_view>

#include "tuk/schema.hpp"

namespace tuk::schema {

// The field that a key of a block of this type falls under: the block's field of that key, else
// its other keys' (null for a closed block, or a type that is no block).
inline const SchemaField* FieldOf(const SchemaType& block, std::string_view key) {
  if (block.kind != SchemaKind::Block) return nullptr;
  const SchemaField* field = block.Field(key);
  return field ? field : block.other;
}

// Whether a field's JSON is an array of its nodes' values whenever it is given: a field that may
// be given more than once, and is not labelled (a labelled field's JSON is an object of its
// labels).
inline bool IsRepeated(const SchemaField& field) {
  return !field.label && field.maxCount != 1;
}

// The type whose fields the blocks of a value of this type hold, or null when the schema says
// nothing of them (a type of another kind, any among them).
inline const SchemaType* BlockType(const SchemaType* type) {
  return type && type->kind == SchemaKind::Block ? type : nullptr;
}

}  // namespace tuk::schema
