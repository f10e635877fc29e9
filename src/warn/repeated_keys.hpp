#pragma once

#include <vector>

#include "tuk/object.hpp"
#include "tuk/warnings.hpp"

namespace tuk::warn {

// Adds a warning for each node of a body's entries that gives a key again, after the first node
// of its chain, unless both are bodies: a block given several times is normal. entries are the
// heads of the body's same-key chains, as a parsed body holds them.
void checkRepeatedKeys(const ObjectList& entries, std::vector<Warning>& out);

}  // namespace tuk::warn
