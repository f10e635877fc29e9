#include <cstddef>
#include <memory_resource>
#include <vector>

#include "flatten.hpp"
#include "key_table.hpp"
#include "tuk/object.hpp"

namespace tuk {

namespace {

// Lists up to this length find a key's chain by scanning the heads found so far; longer ones
// use a hash table whose cost no choice of keys can inflate.
constexpr std::size_t kScanLimit = 16;

Object* lastOf(Object* n) {
  while (n->Next)
    n = n->Next;
  return n;
}

}  // namespace

std::size_t flattenInto(Object* const* items, std::size_t n, Object** heads) {
  // Scratch space for the chains' last nodes and the table; small lists need no heap.
  std::byte buffer[1024];
  std::pmr::monotonic_buffer_resource scratch(buffer, sizeof buffer);
  std::pmr::vector<Object*> tails(&scratch);  // tails[i] is the last node of heads[i]'s chain
  tails.reserve(n);
  const bool hashed = n > kScanLimit;
  KeyTable<> index(hashed ? n : 0, &scratch);

  std::size_t count = 0;
  for (std::size_t k = 0; k < n; ++k) {
    Object* node = items[k];
    std::size_t i = count;
    if (hashed) {
      i = index.findOrAdd(node->Key, i);
    } else {
      for (std::size_t j = 0; j < count; ++j) {
        if (heads[j]->Key == node->Key) {
          i = j;
          break;
        }
      }
    }
    if (i == count) {
      heads[count++] = node;
      tails.push_back(lastOf(node));
    } else {
      // The remembered last node is where a walk from the head would end, unless a chain made
      // before this call ran on behind it; walking on from there gives the same place.
      Object* tail = lastOf(tails[i]);
      tail->Next = node;
      tails[i] = lastOf(node);
    }
  }
  return count;
}

ObjectList ObjectList::Flat() const {
  if (empty()) return {};
  ObjectList result;
  result.own(size());
  result.size_ = flattenInto(begin(), size(), result.ownItems());
  return result;
}

}  // namespace tuk
