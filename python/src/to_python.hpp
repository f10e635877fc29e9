#pragma once

#include <pybind11/pybind11.h>

#include <string_view>

#include "tuk/object.hpp"

namespace tukpy {

// A str of a tuk text's bytes: UTF-8, where a byte that starts no valid sequence reads as
// U+FFFD, as the lexer and `tuk json` read it.
pybind11::str newText(std::string_view s);

// The plain Python value of node's own value, as `tuk json` shows it: a dict for an object (its
// keys in order; a key given several times a list of its values), a list, str, int, float,
// bool, or None for null. Built with an explicit stack, however deep the tree.
pybind11::object toPython(const tuk::Object& node);

}  // namespace tukpy
