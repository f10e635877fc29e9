#pragma once

#include <pybind11/pybind11.h>

#include "import/json_reader.hpp"

namespace tukpy {

// The plain Python value of a JSON document, as json.loads gives it: dict, list, str, int,
// float, bool or None. Built with an explicit stack, however deep the document.
pybind11::object jsonToPython(const tuk::json::Document& doc);

}  // namespace tukpy
