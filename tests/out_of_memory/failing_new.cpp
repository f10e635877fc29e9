// The global allocation functions of this test program: malloc and free, with a countdown that
// FailingNew sets. Every form of new and delete is replaced, so that each pair matches.
#include "failing_new.hpp"

#include <cstdlib>
#include <new>

namespace {

thread_local long left = -1;  // requests still served; -1 for no limit
thread_local bool didRefuse = false;

void* allocate(std::size_t size) {
  if (left == 0) {
    didRefuse = true;
    return nullptr;
  }
  if (left > 0) --left;
  return std::malloc(size ? size : 1);
}

}  // namespace

FailingNew::FailingNew(long count) {
  left = count;
  didRefuse = false;
}

FailingNew::~FailingNew() {
  left = -1;
}

bool FailingNew::refused() const {
  return didRefuse;
}

void* operator new(std::size_t size) {
  if (void* p = allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
