#include "schema/model.hpp"

namespace tuk {

Schema::Place Schema::Find(std::span<const std::string_view> keys) const {
  Place place{nullptr, impl_->root, false};
  for (const std::string_view key : keys) {
    if (place.label) {
      // The step after a labelled field's key is a label, whose value is of the field's type.
      place.type = place.field->type;
      place.label = false;
      continue;
    }
    if (!place.type || place.type->kind != SchemaKind::Block) return {};
    const SchemaField* field = place.type->Field(key);
    if (!field) field = place.type->other;
    if (!field) return {};
    place.field = field;
    place.label = field->label != nullptr;
    place.type = field->label ? field->label : field->type;
  }
  return place;
}

}  // namespace tuk
