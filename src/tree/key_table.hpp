#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "tree/key_hash.hpp"

namespace tuk {

// Numbers distinct key texts: an open-addressing hash table from a text to the number it was
// first given. Texts are not copied; they must outlive the table. With the default keyed hash,
// no choice of texts makes lookups slower than chance would: a table of n texts costs O(n)
// expected work, however the texts were picked. Hash is a parameter so that tests can compare.
template <class Hash = KeyHash>
class KeyTable {
 public:
  // A table for about expected texts, its slots taken from mem.
  KeyTable(std::size_t expected, std::pmr::memory_resource* mem)
      : slots_(capacityFor(expected), Slot{}, mem) {}

  // The number of key, if the table has it; otherwise key is added with number fresh, which is
  // returned.
  std::size_t findOrAdd(std::string_view key, std::size_t fresh) {
    if (2 * (size_ + 1) > slots_.size()) grow();
    const std::uint64_t h = Hash{}(key);
    for (std::size_t i = std::size_t(h) & mask();; i = (i + 1) & mask()) {
      ++probes_;
      Slot& s = slots_[i];
      if (s.number == kFree) {
        s = Slot{key, h, fresh};
        ++size_;
        return fresh;
      }
      if (s.hash == h && s.key == key) return s.number;
    }
  }

  // Slots looked at by all lookups so far: the table's work, which tests bound.
  std::size_t probes() const noexcept { return probes_; }

 private:
  static constexpr std::size_t kFree = ~std::size_t{0};

  struct Slot {
    std::string_view key;
    std::uint64_t hash = 0;
    std::size_t number = kFree;
  };

  static constexpr std::size_t kFirstCapacity = 16;

  // A power of two that keeps the table at most half full; none for a table expecting nothing,
  // which costs nothing until its first lookup.
  static std::size_t capacityFor(std::size_t expected) {
    if (expected == 0) return 0;
    std::size_t n = kFirstCapacity;
    while (n < 2 * expected)
      n *= 2;
    return n;
  }

  std::size_t mask() const noexcept { return slots_.size() - 1; }

  void grow() {
    const std::size_t capacity = slots_.empty() ? kFirstCapacity : 2 * slots_.size();
    std::pmr::vector<Slot> old(capacity, Slot{}, slots_.get_allocator());
    old.swap(slots_);
    for (const Slot& s : old) {
      if (s.number == kFree) continue;
      std::size_t i = std::size_t(s.hash) & mask();
      while (slots_[i].number != kFree)
        i = (i + 1) & mask();
      slots_[i] = s;
    }
  }

  std::pmr::vector<Slot> slots_;
  std::size_t size_ = 0;
  std::size_t probes_ = 0;
};

}  // namespace tuk
