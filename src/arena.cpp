#include "tuk/arena.hpp"

#include <cstdint>
#include <cstring>
#include <new>

namespace tuk {

namespace {
// Chunks grow geometrically up to this size; larger requests get a chunk of their own size.
constexpr std::size_t kMaxChunk = std::size_t{1} << 20;

char* alignUp(char* p, std::size_t align) {
  const auto v = reinterpret_cast<std::uintptr_t>(p);
  return reinterpret_cast<char*>((v + align - 1) & ~(std::uintptr_t(align) - 1));
}
}  // namespace

Arena::~Arena() {
  while (chunks_) {
    Chunk* prev = chunks_->prev;
    ::operator delete(chunks_);
    chunks_ = prev;
  }
}

void* Arena::do_allocate(std::size_t bytes, std::size_t align) {
  char* p = alignUp(cur_, align);
  if (cur_ && p <= end_ && bytes <= std::size_t(end_ - p)) {
    cur_ = p + bytes;
    return p;
  }
  return grow(bytes, align);
}

void* Arena::grow(std::size_t bytes, std::size_t align) {
  constexpr std::size_t header =
      (sizeof(Chunk) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
  const std::size_t need = header + bytes + align;
  // A request larger than a usual chunk gets a chunk of its own, and the current chunk keeps its
  // free tail for the requests that follow.
  const bool dedicated = need > next_size_;
  const std::size_t size = dedicated ? need : next_size_;
  auto* chunk = static_cast<Chunk*>(::operator new(size));
  chunk->prev = chunks_;
  chunks_ = chunk;
  char* p = alignUp(reinterpret_cast<char*>(chunk) + header, align);
  if (dedicated) return p;
  if (next_size_ < kMaxChunk) next_size_ *= 2;
  cur_ = p + bytes;
  end_ = reinterpret_cast<char*>(chunk) + size;
  return p;
}

std::string_view Arena::copy(std::string_view s) {
  if (s.empty()) return {};
  auto* p = static_cast<char*>(allocate(s.size(), 1));
  std::memcpy(p, s.data(), s.size());
  return {p, s.size()};
}

}  // namespace tuk
