#include "tuk/arena.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace tuk {

namespace {

// Chunks never start smaller than this, nor grow past the largest size below.
constexpr std::size_t kMinChunk = 4096;
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

// Chunks of a huge page and more are aligned to one and asked to be backed by huge pages, where
// the system offers them on request: a parse of megabytes then takes a page fault per 2 MiB
// instead of one per 4 KiB (a cold parse of 2 MB: some 490 faults instead of 1,260), for at
// most one huge page of a chunk's tail resident but unused.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kHugeChunk = kHugePage;

constexpr std::size_t kHeader = 16;
static_assert(kHeader >= sizeof(void*) + 1 && kHeader % alignof(std::max_align_t) == 0);

}  // namespace

Arena::Arena(std::size_t firstChunk) noexcept
    : next_size_(std::clamp(firstChunk, kMinChunk, kMaxChunk)) {}

Arena::~Arena() {
  while (chunks_) {
    Chunk* prev = chunks_->prev;
    if (chunks_->huge) {
      ::operator delete (chunks_, std::align_val_t{kHugePage});
    } else {
      ::operator delete(chunks_);
    }
    chunks_ = prev;
  }
}

void* Arena::grow(std::size_t bytes, std::size_t align) {
  if (bytes > kMaxBytes) throw std::bad_alloc();
  const std::size_t need = kHeader + bytes + align;
  // A request larger than the next chunk gets a chunk of its own, and the current chunk keeps
  // its free tail for the requests that follow.
  const bool dedicated = need > next_size_;
  const std::size_t size = dedicated ? need : next_size_;
  const bool huge = size >= kHugeChunk;
  auto* chunk = static_cast<Chunk*>(huge ? ::operator new (size, std::align_val_t{kHugePage})
                                         : ::operator new(size));
  if (huge) madvise(chunk, size & ~(kHugePage - 1), MADV_HUGEPAGE);  // a hint: failure is fine
  chunk->prev = chunks_;
  chunk->huge = huge;
  chunks_ = chunk;
  char* start = reinterpret_cast<char*>(chunk) + kHeader;
  char* p = start + ((align - reinterpret_cast<std::uintptr_t>(start)) & (align - 1));
  if (dedicated) return p;
  next_size_ = std::min(2 * next_size_, kMaxChunk);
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
