#pragma once

#include <cstdint>
#include <string_view>

#include "tuk/export.hpp"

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

// The name of a kind ("ValueTypeInt"), or "ValueType(N)" for a number with no name. The view
// refers to texts that live as long as the program.
TUK_API std::string_view String(ValueType t);

}  // namespace tuk
