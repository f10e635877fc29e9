#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

namespace tukpy {

// The text that a function is given: a str, read as its UTF-8, or a bytes-like object. An
// immutable one (str, bytes) is viewed where it lies; any other is copied first, so that no
// other thread can change it while the library reads it without the GIL. Valid as long as the
// object it was made from.
class TextArg {
 public:
  // Raises TypeError for an object that is neither, UnicodeEncodeError for a str with a lone
  // surrogate.
  explicit TextArg(pybind11::handle obj);
  TextArg(const TextArg&) = delete;
  TextArg& operator=(const TextArg&) = delete;

  std::string_view view() const { return view_; }

 private:
  std::string copy_;
  std::string_view view_;
};

}  // namespace tukpy
