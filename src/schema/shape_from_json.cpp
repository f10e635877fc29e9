#include <string_view>

#include "schema/field_shape.hpp"
#include "tuk/from_json.hpp"
#include "tuk/schema_shape.hpp"

namespace tuk {

namespace {

// What a schema tells FromJson of a document's members: a scope is the type of an object's
// block (a SchemaType), and a member takes its field's shape.
class SchemaShape final : public FromJsonShape {
 public:
  explicit SchemaShape(const Schema& schema) : schema_(schema) {}

  const void* Root() const override { return &schema_.Root(); }

  Member Of(const void* scope, std::string_view key) const override {
    const SchemaField* field = schema::FieldOf(*static_cast<const SchemaType*>(scope), key);
    if (!field) return {};
    Form form = Form::kAsJson;
    if (field->label) {
      form = Form::kLabels;
    } else if (schema::IsRepeated(*field)) {
      form = Form::kNodes;
    }
    return {form, schema::BlockType(field->type)};
  }

 private:
  const Schema& schema_;
};

}  // namespace

FromJsonResult FromJson(const Schema& schema, std::string_view json) {
  return FromJson(json, SchemaShape(schema));
}

}  // namespace tuk
