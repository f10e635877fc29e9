#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <vector>

#include "tree/flatten.hpp"
#include "tree/key_table.hpp"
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

// Whether two keys are equal byte for byte. Keys of one text kept once in the tree are the same
// bytes, which is told without reading them. An empty key may have a null data() (KeyText's
// default) where another empty key does not; memcmp may not be given a null pointer, even for
// no bytes.
bool sameKey(const KeyText& a, const KeyText& b) {
  return a.size() == b.size() &&
         (a.empty() || a.data() == b.data() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// Puts node in chain i: behind that chain's last node, tails[i], when there is such a chain;
// else, i being count, as the head of a new one.
void place(Object** heads, Object** tails, std::size_t& count, std::size_t i, Object* node) {
  if (i < count) {
    // The remembered last node is where a walk from the head would end, unless a chain made
    // before this call ran on behind it; walking on from there gives the same place.
    lastOf(tails[i])->Next = node;
  } else {
    heads[count++] = node;
  }
  tails[i] = lastOf(node);
}

}  // namespace

std::size_t flattenInto(Object* const* items, std::size_t n, Object** heads) {
  std::size_t count = 0;
  if (n <= kScanLimit) {
    Object* tails[kScanLimit];  // tails[i] is the last node of heads[i]'s chain
    for (std::size_t k = 0; k < n; ++k) {
      Object* node = items[k];
      std::size_t i = 0;
      while (i < count && !sameKey(heads[i]->Key, node->Key))
        ++i;
      place(heads, tails, count, i, node);
    }
    return count;
  }

  std::pmr::monotonic_buffer_resource scratch;
  std::pmr::vector<Object*> tails(n, nullptr, &scratch);
  KeyTable<> index(n, &scratch);
  std::size_t previous = 0;  // the chain of the entry before, which the next often continues
  for (std::size_t k = 0; k < n; ++k) {
    Object* node = items[k];
    const std::size_t i = k > 0 && sameKey(items[k - 1]->Key, node->Key)
                              ? previous
                              : index.findOrAdd(node->Key, count);
    previous = i;
    place(heads, tails.data(), count, i, node);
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
