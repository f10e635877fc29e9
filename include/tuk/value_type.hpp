#pragma once

#include <cstdint>
#include <string_view>

#include "tuk/export.hpp"

namespace tuk {

// The kind of a node, and so the form of its Value.
enum ValueType : std::uint8_t {
  ValueTypeUnknown,  // a node not yet given a kind; no parsed tree holds one
  ValueTypeFloat,    // a double
  ValueTypeInt,      // a std::int64_t
  ValueTypeString,   // a std::string_view
  ValueTypeBool,     // a bool
  ValueTypeNil,      // nothing (std::monostate)
  ValueTypeList,     // an ObjectList of the elements, which have no key
  ValueTypeObject,   // an ObjectList of the entries (chain heads), or nothing when there are none
};

// The name of a kind ("ValueTypeInt"), or "ValueType(N)" for a number with no name. The view
// refers to texts that live as long as the program.
TUK_API std::string_view String(ValueType t);

}  // namespace tuk
