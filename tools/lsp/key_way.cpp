/*
 * Climbs parent links from an entry to the top, gathering header keys innermost first, then
 * reverses them.
 */
#include "lsp/key_way.hpp"

#include <algorithm>

namespace tuk::lsp {

std::vector<std::string_view> keysTo(const Document& doc, std::size_t e, std::size_t k) {
  std::vector<std::string_view> keys;  // innermost first, then turned around
  for (std::size_t last = k; e != kNoEntry;) {
    const Entry& entry = doc.entries[e];
    for (std::size_t i = last + 1; i-- > 0;)
      keys.push_back(doc.tokens[entry.firstKey + i].value);
    e = entry.parent;
    // A parent gives all the keys of its header, while e itself stops at key k.
    if (e != kNoEntry) last = doc.entries[e].keyCount - 1;
  }
  std::ranges::reverse(keys);
  return keys;
}

}  // namespace tuk::lsp
