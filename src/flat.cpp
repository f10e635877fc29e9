#include <cstddef>
#include <memory_resource>
#include <vector>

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

ObjectList ObjectList::Flat() const {
  ObjectList result(resource());
  // Scratch space for the chains' last nodes and the table; small lists need no heap.
  std::byte buffer[1024];
  std::pmr::monotonic_buffer_resource scratch(buffer, sizeof buffer);
  std::pmr::vector<Object*> tails(&scratch);  // tails[i] is the last node of result[i]'s chain
  const bool hashed = size() > kScanLimit;
  KeyTable<> index(hashed ? size() : 0, &scratch);

  for (Object* n : *this) {
    std::size_t i = result.size();
    if (hashed) {
      i = index.findOrAdd(n->Key, i);
    } else {
      for (std::size_t j = 0; j < result.size(); ++j) {
        if (result[j]->Key == n->Key) {
          i = j;
          break;
        }
      }
    }
    if (i == result.size()) {
      result.push_back(n);
      tails.push_back(lastOf(n));
    } else {
      // The remembered last node is where a walk from the head would end, unless a chain made
      // before this call ran on behind it; walking on from there gives the same place.
      Object* tail = lastOf(tails[i]);
      tail->Next = n;
      tails[i] = lastOf(n);
    }
  }
  return result;
}

}  // namespace tuk
