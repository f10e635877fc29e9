#pragma once

#include <pybind11/pybind11.h>

namespace tukpy {

// Adds Schema, Problem, SchemaError and SCHEMA_OF_SCHEMAS to the module. Problem and SchemaError
// are found in tuk._schema (written in Python, so that programs can build them too) and kept for
// the life of the process.
void defineSchema(pybind11::module_& m);

}  // namespace tukpy
