#pragma once

#include <cstddef>

#include "tuk/decode/read.hpp"

namespace tuk::decoding {

// Gathers the entries of the objects among nodes (a block and the blocks that repeat it) into
// out, by key: one group per key in order of first appearance, holding the key's nodes in
// document order. A hash index under the process's secret key finds each key's group, so that
// no choice of keys makes the merge slower than chance would. Returns the slots the index
// looked at: the merge's work, which tests bound.
std::size_t MergeEntries(Nodes nodes, Entries& out);

}  // namespace tuk::decoding
