#pragma once

#include <vector>

#include "tuk/object.hpp"
#include "tuk/warnings.hpp"

namespace tuk::warn {

// Adds the warnings on the keys of every body of the tree under root, root's own entries
// included: keys given more than once, keys that differ only in case. Walks the tree with a
// stack of its own, however deep.
void bodyWarnings(const Object& root, std::vector<Warning>& out);

}  // namespace tuk::warn
