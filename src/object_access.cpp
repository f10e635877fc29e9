/*
 * Reads an Object's value as one requested type, giving either the value or an error naming the
 * key, the type found and the type wanted.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "tuk/format.hpp"
#include "tuk/object.hpp"

namespace tuk {

namespace {

template <class T>
Checked<T> read(const Object& o, ValueType want) {
  if (o.Type == want) {
    // Tag and stored alternative must both match; nothing is converted, so an int read as float
    // fails.
    if (const T* v = std::get_if<T>(&o.Value)) return *v;
  }
  std::string error;
  if (o.Key.empty()) {
    error = "value";
  } else {
    error = "key ";
    AppendQuoted(error, o.Key);
  }
  error += " is ";
  error += String(o.Type);
  error += ", not ";
  error += String(want);
  return Checked<T>::Failure(std::move(error));
}

}  // namespace

Checked<std::int64_t> Object::AsInt() const {
  return read<std::int64_t>(*this, ValueTypeInt);
}

Checked<double> Object::AsFloat() const {
  return read<double>(*this, ValueTypeFloat);
}

// The view refers to characters held elsewhere and must not outlive them.
Checked<std::string_view> Object::AsString() const {
  return read<std::string_view>(*this, ValueTypeString);
}

Checked<bool> Object::AsBool() const {
  return read<bool>(*this, ValueTypeBool);
}

Checked<ObjectList> Object::AsList() const {
  return read<ObjectList>(*this, ValueTypeList);
}

}  // namespace tuk
