#pragma once

#include <vector>

#include "tuk/object.hpp"
#include "tuk/warnings.hpp"

namespace tuk::warn {

// Adds a warning for each key of a body's entries that equals an earlier one under simple case
// folding, though not byte for byte, at its first node, naming the earliest key of its kind.
// entries are the heads of the body's same-key chains in the order of their first nodes, as a
// parsed body holds them.
void checkCaseKeys(const ObjectList& entries, std::vector<Warning>& out);

}  // namespace tuk::warn
