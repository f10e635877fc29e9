/*
 * Answers lookups on a loaded schema and its types, and loads the built-in schema of schemas on
 * first use. Copies of a Schema share one Impl, so the references, pointers and views returned
 * here stay valid only while a copy holds it.
 */
#include "tuk/schema.hpp"

#include <stdexcept>
#include <string>

#include "schema/load.hpp"
#include "schema/model.hpp"
#include "schema/schema_text.hpp"

namespace tuk {

// Uses the hash table once the index is made, and before that scans fields in order. The table
// gives a place in ordered, so the two must stay in step.
const SchemaField* SchemaType::Field(std::string_view key) const noexcept {
  if (index) {
    const auto at = index->fields.find(key);
    return at == index->fields.end() ? nullptr : index->ordered[at->second].field;
  }
  for (const SchemaField* f : fields) {
    if (f->key == key) return f;
  }
  return nullptr;
}

const SchemaEnumValue* SchemaType::Value(std::string_view value) const noexcept {
  if (index) {
    const auto at = index->values.find(value);
    return at == index->values.end() ? nullptr : at->second;
  }
  for (const SchemaEnumValue& v : values) {
    if (v.value == value) return &v;
  }
  return nullptr;
}

const Schema& Schema::OfSchemas() {
  // Loaded once, the first time it is asked for; a static's start is safe from many threads.
  static const Schema ofSchemas = [] {
    // Unchecked, because checking would need the very schema being made here. If loading throws,
    // the static stays unset and the next call tries again.
    SchemaLoad load = SchemaLoader::Load(OfSchemasText(), false);
    if (!load.schema) throw std::logic_error("the schema of schemas does not load");
    return *std::move(load.schema);
  }();
  return ofSchemas;
}

std::string_view Schema::OfSchemasText() {
  return schema_text::OfSchemas();
}

const SchemaType& Schema::Root() const noexcept {
  return *impl_->root;
}

std::string_view Schema::Doc() const noexcept {
  return impl_->doc;
}

std::span<const SchemaType* const> Schema::Types() const noexcept {
  return impl_->named;
}

const SchemaType* Schema::Type(std::string_view name) const noexcept {
  const auto at = impl_->byName.find(name);
  return at == impl_->byName.end() ? nullptr : at->second;
}

const Object& Schema::Tree() const noexcept {
  return *impl_->tree;
}

}  // namespace tuk
