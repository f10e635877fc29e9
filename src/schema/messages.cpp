/*
 * Builds the wording of schema problems as plain strings, reading only the type or node it is
 * given and keeping no state. A mismatch joins the words for the expected kind with a description
 * of the node found, while limits and enumerations are worded from the bounds and values stored in
 * the type. The fragments are made to be joined: the text for a found value brings its own leading
 * "; ", and a suggestion is empty when there is no word to suggest.
 */
#include "schema/messages.hpp"

#include <cstdint>
#include <string>
#include <variant>

#include "tuk/format.hpp"

namespace tuk::schema_words {

namespace {

// How a count's unit reads after a limit of n: "1 element", "3 elements".
std::string counted(const SchemaBound& bound, std::string_view one, std::string_view many) {
  // The number is copied from the bound's text, and whole only chooses between singular and
  // plural, so a whole of 1 gives "1 element".
  std::string out = bound.text;
  out += ' ';
  out += bound.whole == 1 ? one : many;
  return out;
}

// The value enumerations show at most, before they count the rest.
constexpr std::size_t kShownValues = 10;

}  // namespace

std::string_view KindWords(SchemaKind kind) noexcept {
  switch (kind) {
    case SchemaKind::Any:
      return "any value";
    case SchemaKind::String:
      return "a string";
    case SchemaKind::Integer:
      return "an integer";
    case SchemaKind::Float:
      return "a float";
    case SchemaKind::Boolean:
      return "a boolean";
    case SchemaKind::Null:
      return "null";
    case SchemaKind::Duration:
      return "a duration";
    case SchemaKind::List:
      return "a list";
    case SchemaKind::Block:
      return "a block";
  }
  // Reached only when kind holds a value that no case above names.
  return "a value";
}

std::string Found(const Object& node) {
  std::string out;
  switch (node.Type) {
    case ValueTypeString:
      out = "a string ";
      AppendQuoted(out, std::get<std::string_view>(node.Value));
      return out;
    case ValueTypeInt:
      return "an integer " + std::to_string(std::get<std::int64_t>(node.Value));
    case ValueTypeFloat:
      out = "a float ";
      AppendFloat(out, std::get<double>(node.Value));
      return out;
    case ValueTypeBool:
      return std::get<bool>(node.Value) ? "a boolean true" : "a boolean false";
    case ValueTypeNil:
      return "null";
    case ValueTypeList:
      return "a list";
    case ValueTypeObject:
      return "a block";
    case ValueTypeUnknown:
      break;
  }
  return "a value of no kind";
}

// An in-place type has an empty name, so the parentheses are left out and only its kind is shown.
std::string Mismatch(const SchemaType& type, const Object& node) {
  std::string out = "expected ";
  out += KindWords(type.kind);
  if (!type.name.empty()) {
    out += " (";
    out += type.name;
    out += ')';
  }
  out += "; found ";
  out += Found(node);
  return out;
}

// Both the variant's alternative and the node's Type must agree before a value is shown. Any other
// node, such as a block, a list or a boolean, leaves out unchanged.
void AppendFound(std::string& out, const Object& node) {
  if (const auto* i = std::get_if<std::int64_t>(&node.Value); i && node.Type == ValueTypeInt) {
    out += "; found ";
    out += std::to_string(*i);
  } else if (const auto* f = std::get_if<double>(&node.Value); f && node.Type == ValueTypeFloat) {
    out += "; found ";
    AppendFloat(out, *f);
  } else if (const auto* s = std::get_if<std::string_view>(&node.Value);
             s && node.Type == ValueTypeString) {
    out += "; found ";
    AppendQuoted(out, *s);
  }
}

std::string Limits(const SchemaType& type) {
  std::string_view one, many;
  std::string out = "must be ";
  if (type.kind == SchemaKind::String) {
    one = "character long";
    many = "characters long";
  } else if (type.kind == SchemaKind::List) {
    out = "must hold ";
    one = "element";
    many = "elements";
  }
  // An empty unit marks a kind whose limit is on the value itself, so the bound's text stands
  // alone.
  const auto bound = [&](const SchemaBound& b) {
    return one.empty() ? b.text : counted(b, one, many);
  };
  // The unit follows the upper bound only and takes its number from it: a string limited to 3 and
  // 8 gives "must be from 3 to 8 characters long".
  if (type.min && type.max) {
    out += "from ";
    out += type.min->text;
    out += " to ";
    out += bound(*type.max);
  } else if (type.min) {
    out += "at least ";
    out += bound(*type.min);
  } else if (type.max) {
    out += "at most ";
    out += bound(*type.max);
  }
  return out;
}

std::string OneOf(const SchemaType& type) {
  std::string out = "must be one of ";
  const std::size_t shown = std::min(type.values.size(), kShownValues);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) out += ", ";
    AppendQuoted(out, type.values[i].value);
  }
  // With 13 values the first ten are quoted, then ", ... (3 more)" is added; with exactly ten
  // nothing follows.
  if (shown < type.values.size()) {
    out += ", ... (";
    out += std::to_string(type.values.size() - shown);
    out += " more)";
  }
  return out;
}

std::string Times(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " time" : " times");
}

// An empty result can serve directly as a problem's help, which SchemaProblem::text leaves out
// when empty.
std::string DidYouMean(std::string_view word) {
  if (word.empty()) return {};
  std::string out = "did you mean ";
  AppendQuoted(out, word);
  out += '?';
  return out;
}

}  // namespace tuk::schema_words
