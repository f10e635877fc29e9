#include <cstdint>
#include <string>
#include <string_view>

#include "tree/access_error.hpp"
#include "tuk/object.hpp"

namespace tuk {

namespace {

template <class T>
Checked<T> read(const Object& o, ValueType want) {
  if (o.Type == want) {
    if (const T* v = std::get_if<T>(&o.Value)) return *v;
  }
  std::string error = placeOf(o);
  appendName(error, o);
  if (o.Type == want) {  // a node built by hand with a value of another kind
    error += " is marked ";
    error += kindWords(want);
    error += " but holds no such value";
  } else {
    error += " is ";
    error += kindWords(o.Type);
    error += ", not ";
    error += kindWords(want);
  }
  return Checked<T>::Failure(std::move(error));
}

// 2^63, the first double beyond the int64 range.
constexpr double kTwoTo63 = 9223372036854775808.0;

}  // namespace

Checked<std::int64_t> Object::AsInt() const {
  return read<std::int64_t>(*this, ValueTypeInt);
}

// A float, or an integer that a double holds exactly: a setting written "timeout = 5" reads as
// a float too.
Checked<double> Object::AsFloat() const {
  const auto* i = std::get_if<std::int64_t>(&Value);
  if (Type != ValueTypeInt || !i) return read<double>(*this, ValueTypeFloat);
  const double d = double(*i);
  if (d < kTwoTo63 && std::int64_t(d) == *i) return d;
  std::string error = placeOf(*this);
  appendName(error, *this);
  error += " is the integer ";
  error += std::to_string(*i);
  error += ", which a float cannot hold exactly";
  return Checked<double>::Failure(std::move(error));
}

Checked<std::string_view> Object::AsString() const {
  return read<std::string_view>(*this, ValueTypeString);
}

Checked<bool> Object::AsBool() const {
  return read<bool>(*this, ValueTypeBool);
}

Checked<ObjectList> Object::AsList() const {
  return read<ObjectList>(*this, ValueTypeList);
}

// An object's entries; an object node built by hand without a list has none.
Checked<ObjectList> Object::AsObject() const {
  if (Type == ValueTypeObject && std::holds_alternative<std::monostate>(Value)) return ObjectList{};
  return read<ObjectList>(*this, ValueTypeObject);
}

}  // namespace tuk
