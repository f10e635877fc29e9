#pragma once

#include <pybind11/pybind11.h>

#include "tuk/error.hpp"

namespace tukpy {

// Finds TukError and Note in tuk._errors (written in Python, so that programs can raise and
// build them too) and keeps them for raiseError, which needs them from then on.
void initErrors(pybind11::module_& m);

// Raises err as a TukError with its line, column and notes (MemoryError for the library's "out
// of memory"): sets the Python error and throws pybind11::error_already_set.
[[noreturn]] void raiseError(const tuk::Error& err);

}  // namespace tukpy
