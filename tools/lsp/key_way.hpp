#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "lsp/entries.hpp"

namespace tuk::lsp {

// The keys from the top of a text down to key k of entry e, outermost first: every key of each
// header on the way (a header of several keys nests, each key a level), the labels among them,
// as a schema's Find takes them. Linear in the depth of the entry.
std::vector<std::string_view> keysTo(const Document& doc, std::size_t e, std::size_t k);

}  // namespace tuk::lsp
