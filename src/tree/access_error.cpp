#include "tree/access_error.hpp"

#include "tuk/format.hpp"

namespace tuk {

std::string placeOf(const Object& o) {
  if (!o.Pos().known()) return {};
  std::string out = "line ";
  out += std::to_string(o.Line);
  out += ", column ";
  out += std::to_string(o.Column);
  out += ": ";
  return out;
}

void appendName(std::string& out, const Object& o) {
  // A key that is present but empty is named this way too.
  if (o.Key.empty()) {
    out += "the value";
  } else {
    AppendQuoted(out, o.Key);
  }
}

// Each phrase is worded to follow "is", the default one included.
std::string_view kindWords(ValueType t) {
  switch (t) {
    case ValueTypeFloat:
      return "a float";
    case ValueTypeInt:
      return "an integer";
    case ValueTypeString:
      return "a string";
    case ValueTypeBool:
      return "a boolean";
    case ValueTypeNil:
      return "null";
    case ValueTypeList:
      return "a list";
    case ValueTypeObject:
      return "an object";
    default:
      return "of no known kind";
  }
}

}  // namespace tuk
