#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

#include "tuk/export.hpp"

namespace tuk {

// A bump allocator that owns everything allocated from it and frees it all at once when it is
// destroyed. Parsed trees keep their nodes, texts and lists here, so dropping a tree costs one
// free per chunk and never walks the nodes. Objects made here never have their destructors run:
// only put things here whose memory also comes from this arena (or that own nothing).
//
// Chunks grow geometrically from a first size, so that n bytes take O(log n) chunks; a caller
// that knows roughly how much it will need (a parse knows its text's length) says so up front.
// An arena serves one thread at a time. Allocating functions throw std::bad_alloc when memory
// runs out.
class TUK_API Arena final {
 public:
  // Allocates nothing yet; the first chunk will hold firstChunk bytes, kept between 4 KiB and
  // 1 GiB.
  explicit Arena(std::size_t firstChunk = 4096) noexcept;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  // Frees every chunk, and with them everything allocated here.
  ~Arena();

  // bytes of storage aligned to align, a power of two no larger than std::max_align_t's; valid
  // as long as the arena.
  void* allocate(std::size_t bytes, std::size_t align) {
    const std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(cur_)) & (align - 1);
    if (pad + bytes <= std::size_t(end_ - cur_)) {
      char* p = cur_ + pad;
      cur_ = p + bytes;
      return p;
    }
    return grow(bytes, align);
  }

  // Room for n objects of a trivial type T, not initialised. Throws std::bad_array_new_length
  // for an n that no allocation can hold.
  template <class T>
  T* makeArray(std::size_t n) {
    if (n > kMaxBytes / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocate(n * sizeof(T), alignof(T)));
  }

  // Gives back the tail of the array that makeArray returned last, keeping its first used
  // elements; does nothing when something was allocated after it.
  template <class T>
  void trimArray(T* array, std::size_t n, std::size_t used) noexcept {
    if (reinterpret_cast<char*>(array + n) == cur_) cur_ = reinterpret_cast<char*>(array + used);
  }

  // Copies the bytes of s into the arena and returns a view of the copy, valid as long as the
  // arena; an empty s gives an empty view and allocates nothing.
  std::string_view copy(std::string_view s);

 private:
  struct Chunk {
    Chunk* prev;
    bool huge;  // allocated aligned to a huge page, and so to be freed
  };
  static constexpr std::size_t kMaxBytes = std::size_t(-1) / 4;

  void* grow(std::size_t bytes, std::size_t align);

  Chunk* chunks_ = nullptr;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  std::size_t next_size_;
};

}  // namespace tuk
