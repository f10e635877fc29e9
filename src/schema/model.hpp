#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tree/key_hash.hpp"
#include "tuk/parse.hpp"
#include "tuk/schema.hpp"

namespace tuk {

// A block's field as the index knows it: the field, its place among the block's fields, and its
// place among the fields the block must hold (kNotNeeded for one it need not).
struct IndexedField {
  static constexpr std::uint32_t kNotNeeded = UINT32_MAX;
  const SchemaField* field = nullptr;
  std::uint32_t place = 0;
  std::uint32_t needed = kNotNeeded;
};

// The lookups of a type, made once by the loader: a block's fields by key and the fields it must
// hold, a string's enumeration values by text, and both as lists of texts for "did you mean".
// The tables hash with a secret key, so that no text can make their lookups slow.
struct SchemaType::Index {
  std::vector<IndexedField> ordered;                                    // in the schema's order
  std::unordered_map<std::string_view, std::uint32_t, KeyHash> fields;  // places in ordered
  std::vector<const SchemaField*> needed;  // fields whose minCount is above 0
  std::vector<std::string_view> fieldKeys;
  std::unordered_map<std::string_view, const SchemaEnumValue*, KeyHash> values;
  std::vector<std::string_view> valueTexts;
};

// What a Schema shares among its copies: the schema's parsed tree, which defaults and positions
// refer to, and every type and field made from it (deques, so that they never move).
struct Schema::Impl {
  tuk::Root tree;
  std::string doc;
  std::deque<SchemaType> types;
  std::deque<SchemaField> fields;
  std::vector<const SchemaType*> named;
  std::unordered_map<std::string_view, const SchemaType*, KeyHash> byName;
  const SchemaType* root = nullptr;
};

// The kind that a schema's type text names ("integer"), or false for a name of no kind.
bool KindNamed(std::string_view text, SchemaKind& kind) noexcept;

}  // namespace tuk
