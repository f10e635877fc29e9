#pragma once

#include <cstddef>

#include "tuk/object.hpp"

namespace tuk {

// What Flat does, into storage the caller gives: chains the same-key nodes of items[0..n) and
// writes the first node of each key to heads, in order of first appearance. heads has room for
// n references and may not overlap items. Returns how many heads it wrote.
std::size_t flattenInto(Object* const* items, std::size_t n, Object** heads);

}  // namespace tuk
