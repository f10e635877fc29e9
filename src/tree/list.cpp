#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "tuk/object.hpp"

namespace tuk {

// A list's own references, and the node copies they may point at, in one allocation: the
// header, then capacity references, then copies nodes. A block has copies or keeps a block that
// has them (whose copies its references may still point at, after a list of copies was
// changed), never both.
struct ObjectList::Block {
  std::atomic<std::size_t> refs{1};
  std::size_t capacity = 0;
  std::size_t copies = 0;
  Block* keep = nullptr;

  Object** items() noexcept { return reinterpret_cast<Object**>(this + 1); }
  Object* copyStore() noexcept { return reinterpret_cast<Object*>(items() + capacity); }

  static Block* make(std::size_t capacity, std::size_t copies) {
    static_assert(alignof(Block) >= alignof(Object*) && alignof(Object*) >= alignof(Object));
    auto* b =
        ::new (::operator new(sizeof(Block) + capacity * sizeof(Object*) + copies * sizeof(Object)))
            Block;
    b->capacity = capacity;
    return b;
  }

  // Drops one share; the last frees the block, its copies and the block it keeps.
  static void drop(Block* b) noexcept {
    while (b && b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      Block* keep = b->keep;
      std::destroy_n(b->copyStore(), b->copies);
      b->~Block();
      ::operator delete(b);
      b = keep;
    }
  }
};

ObjectList::Block* ObjectList::block() const noexcept {
  if (!(bits_ & kOwned)) return nullptr;
  return reinterpret_cast<Block*>(bits_ & ~kOwned) - 1;
}

ObjectList::ObjectList(std::initializer_list<Object*> items) {
  own(items.size());
  std::copy(items.begin(), items.end(), ownItems());
  size_ = items.size();
}

ObjectList::ObjectList(const ObjectList& other) noexcept : bits_(other.bits_), size_(other.size_) {
  if (Block* b = block()) b->refs.fetch_add(1, std::memory_order_relaxed);
}

ObjectList::ObjectList(ObjectList&& other) noexcept
    : bits_(std::exchange(other.bits_, 0)), size_(std::exchange(other.size_, 0)) {}

ObjectList& ObjectList::operator=(const ObjectList& other) noexcept {
  ObjectList copy(other);
  std::swap(bits_, copy.bits_);
  std::swap(size_, copy.size_);
  return *this;
}

ObjectList& ObjectList::operator=(ObjectList&& other) noexcept {
  if (this != &other) {
    release();
    bits_ = std::exchange(other.bits_, 0);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

ObjectList::~ObjectList() {
  release();
}

void ObjectList::release() noexcept {
  Block::drop(block());
  bits_ = 0;
  size_ = 0;
}

ObjectList ObjectList::View(Object* const* items, std::size_t n) noexcept {
  ObjectList list;
  list.bits_ = reinterpret_cast<std::uintptr_t>(items);
  list.size_ = n;
  return list;
}

void ObjectList::own(std::size_t n) {
  Block* old = block();
  if (old && old->refs.load(std::memory_order_acquire) == 1 && old->capacity >= n) return;
  Block* b = Block::make(std::max({n, 2 * size_, std::size_t{4}}), 0);
  std::copy(begin(), end(), b->items());
  // The references may point at node copies, in old or in the block old keeps: that block lives
  // on as long as b.
  if (Block* copies = !old ? nullptr : old->copies ? old : old->keep) {
    copies->refs.fetch_add(1, std::memory_order_relaxed);
    b->keep = copies;
  }
  const std::size_t size = size_;
  release();
  bits_ = reinterpret_cast<std::uintptr_t>(b->items()) | kOwned;
  size_ = size;
}

void ObjectList::push_back(Object* o) {
  own(size_ + 1);
  ownItems()[size_++] = o;
}

void ObjectList::reserve(std::size_t n) {
  if (n > size_) own(n);
}

void ObjectList::clear() noexcept {
  Block* b = block();
  if (b && b->refs.load(std::memory_order_acquire) == 1 && !b->copies) {
    size_ = 0;
    return;
  }
  release();
}

ObjectList ObjectList::copiesOf(const Object& head) {
  std::size_t n = 0;
  for (const Object* o = &head; o; o = o->Next)
    ++n;
  ObjectList list;
  Block* b = Block::make(n, n);
  list.bits_ = reinterpret_cast<std::uintptr_t>(b->items()) | kOwned;
  // Each copy is counted as soon as it stands, so that the block frees exactly what was made,
  // also when a copy fails half-way.
  for (const Object* o = &head; o; o = o->Next) {
    Object* copy =
        ::new (b->copyStore() + b->copies) Object{o->Key, o->Type, o->Value, nullptr, o->Pos()};
    ++b->copies;
    b->items()[list.size_++] = copy;
  }
  return list;
}

bool operator==(const ObjectList& a, const ObjectList& b) noexcept {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace tuk
