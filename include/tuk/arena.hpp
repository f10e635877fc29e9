#pragma once

#include <cstddef>
#include <memory_resource>
#include <new>
#include <string_view>
#include <utility>

namespace tuk {

// A bump allocator that owns everything allocated from it and frees it all at once when it is
// destroyed. Parsed trees keep their nodes, texts and lists here, so dropping a tree costs one
// free per chunk and never walks the nodes. Objects made here never have their destructors run:
// only put things here whose memory also comes from this arena (or that own nothing).
class Arena final : public std::pmr::memory_resource {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() override;

  // Constructs a T in the arena.
  template <class T, class... Args>
  T* make(Args&&... args) {
    return ::new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }

  // Copies the bytes of s into the arena and returns a view of the copy.
  std::string_view copy(std::string_view s);

 private:
  struct Chunk {
    Chunk* prev;
  };

  void* do_allocate(std::size_t bytes, std::size_t align) override;
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
  void* grow(std::size_t bytes, std::size_t align);

  Chunk* chunks_ = nullptr;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  std::size_t next_size_ = 4096;
};

}  // namespace tuk
