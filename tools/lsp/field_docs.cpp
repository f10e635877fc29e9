#include "lsp/field_docs.hpp"

#include <cstdint>
#include <string_view>
#include <variant>

#include "lsp/markdown_code.hpp"
#include "tuk/literal.hpp"

namespace tuk::lsp {

namespace {

// "1..65535", "1..", "..64", or "" when neither limit is given.
std::string limits(const SchemaType& type) {
  if (!type.min && !type.max) return {};
  return (type.min ? type.min->text : "") + ".." + (type.max ? type.max->text : "");
}

// What a string type's values must be: its enumeration, each value with its doc, and its pattern.
void appendStringRules(std::string& out, const SchemaType& type) {
  if (!type.pattern.empty()) out += "\n\nmatches " + markdownCode(type.pattern);
  if (type.values.empty()) return;
  out += "\n\none of:";
  for (const SchemaEnumValue& v : type.values) {
    std::string quoted;
    AppendTukString(quoted, v.value);
    out += "\n- " + markdownCode(quoted);
    if (!v.doc.empty()) out += ": " + v.doc;
  }
}

// A scalar as tuk text; "…" for a list or a block, which a list cannot hold.
std::string scalarText(const Object& value) {
  std::string out;
  switch (value.Type) {
    case ValueTypeInt:
      out += std::to_string(std::get<std::int64_t>(value.Value));
      break;
    case ValueTypeFloat:
      AppendTukFloat(out, std::get<double>(value.Value));
      break;
    case ValueTypeString:
      AppendTukString(out, std::get<std::string_view>(value.Value));
      break;
    case ValueTypeBool:
      out += std::get<bool>(value.Value) ? "true" : "false";
      break;
    case ValueTypeList:
    case ValueTypeObject:
      out += "…";
      break;
    default:
      out += "null";
      break;
  }
  return out;
}

}  // namespace

std::string typeDetail(const SchemaType& type) {
  if (!type.name.empty()) return type.name;
  std::string detail(SchemaKindName(type.kind));
  const std::string range = limits(type);
  switch (type.kind) {
    case SchemaKind::List:
      // The elements' type by its name or kind alone: a list of lists would otherwise be
      // described as deep as a schema nests them.
      if (type.items) {
        detail += " of ";
        detail += type.items->name.empty() ? SchemaKindName(type.items->kind) : type.items->name;
      }
      if (!range.empty()) detail += ", " + range + " elements";
      break;
    case SchemaKind::String:
      if (!range.empty()) detail += ", length " + range;
      break;
    default:
      if (!range.empty()) detail += " " + range;
      break;
  }
  return detail;
}

std::string valueText(const Object& value) {
  if (value.Type == ValueTypeObject) return "{ … }";
  if (value.Type != ValueTypeList) return scalarText(value);
  std::string out;
  out += '[';
  for (const Object* element : std::get<ObjectList>(value.Value)) {
    if (out.size() > 1) out += ", ";
    out += scalarText(*element);
  }
  out += ']';
  return out;
}

std::string fieldMarkdown(const SchemaField& field) {
  std::string out = markdownCode(typeDetail(*field.type));
  if (field.required) out += ", required";
  if (field.deprecated) out += "\n\n**deprecated**: " + *field.deprecated;
  if (!field.doc.empty()) out += "\n\n" + field.doc;
  if (field.defaultValue) out += "\n\ndefault: " + markdownCode(valueText(*field.defaultValue));
  if (field.type->kind == SchemaKind::String) appendStringRules(out, *field.type);
  if (field.label) {
    out += "\n\nlabelled";
    if (!field.label->doc.empty()) out += ": " + field.label->doc;
    appendStringRules(out, *field.label);
  }
  return out;
}

}  // namespace tuk::lsp
