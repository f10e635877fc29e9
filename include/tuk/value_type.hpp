#pragma once

#include <cstdint>
#include <string>

namespace tuk {

// The kind of a node, and so the form of its Value.
enum ValueType : std::uint8_t {
  ValueTypeUnknown,
  ValueTypeFloat,
  ValueTypeInt,
  ValueTypeString,
  ValueTypeBool,
  ValueTypeNil,
  ValueTypeList,
  ValueTypeObject,
};

// The name of a kind ("ValueTypeInt"), or "ValueType(N)" for a number with no name.
std::string String(ValueType t);

}  // namespace tuk
