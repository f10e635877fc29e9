#include "parse/tree_builder.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "tree/flatten.hpp"

namespace tuk {

namespace {

// The key cache has from 2^6 to 2^9 slots: one for about every 128 bytes of text, so that a
// small text's first parse touches no more memory for it than it needs.
constexpr int kFewestKeySlotBits = 6;
constexpr int kMostKeySlotBits = 9;
constexpr std::size_t kTextPerKeySlot = 128;

// Eight bytes of s from offset at (at most s.size() - 8), as a number.
std::uint64_t word(std::string_view s, std::size_t at) {
  std::uint64_t w;
  std::memcpy(&w, s.data() + at, sizeof w);
  return w;
}

// Four bytes of s from offset at (at most s.size() - 4), as a number.
std::uint64_t halfWord(std::string_view s, std::size_t at) {
  std::uint32_t w;
  std::memcpy(&w, s.data() + at, sizeof w);
  return w;
}

// Every byte of a key of up to 16 bytes, or its first and last eight, in two numbers: loads that
// may overlap, each within the key, rather than a loop over its bytes.
struct Ends {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

Ends endsOf(std::string_view s) {
  const std::size_t n = s.size();
  if (n >= 8) return {word(s, 0), word(s, n - 8)};
  if (n >= 4) return {halfWord(s, 0), halfWord(s, n - 4)};
  if (n == 0) return {};
  const auto byte = [&s](std::size_t i) { return std::uint64_t(static_cast<unsigned char>(s[i])); };
  return {byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16, 0};
}

// A slot for s among 2^bits: a mix of its length and its ends.
std::size_t keySlot(std::string_view s, const Ends& ends, int bits) {
  std::uint64_t h = (ends.first * 0x9e3779b97f4a7c15) ^ (ends.last * 0xc2b2ae3d27d4eb4f) ^ s.size();
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9;
  return std::size_t(h >> (64 - bits));
}

// Whether kept, found in the slot of s, holds the text of s: a key of up to 16 bytes is all in
// its ends.
bool sameKey(std::string_view kept, std::string_view s, const Ends& ends) {
  if (kept.size() != s.size()) return false;
  if (s.size() > 16) return kept == s;
  const Ends other = endsOf(kept);
  return other.first == ends.first && other.last == ends.last;
}

}  // namespace

TreeBuilder::TreeBuilder(Arena& arena, std::string_view input)
    : arena_(arena), input_(input), keySlotBits_(kFewestKeySlotBits) {
  while (keySlotBits_ < kMostKeySlotBits &&
         (std::size_t{1} << keySlotBits_) * kTextPerKeySlot < input.size()) {
    ++keySlotBits_;
  }
}

// A view of the input is copied into the arena (the input is the caller's); any other text is
// there already.
std::string_view TreeBuilder::text(std::string_view s) {
  const std::less<const char*> less;  // a total order, also for pointers into other objects
  const bool inInput =
      !s.empty() && !less(s.data(), input_.data()) && less(s.data(), input_.data() + input_.size());
  return inInput ? arena_.copy(s) : s;
}

std::string_view TreeBuilder::key(std::string_view s) {
  if (keptKeys_.empty()) keptKeys_.resize(std::size_t{1} << keySlotBits_);
  const Ends ends = endsOf(s);
  std::string_view& kept = keptKeys_[keySlot(s, ends, keySlotBits_)];
  if (!sameKey(kept, s, ends)) kept = text(s);
  return kept;
}

ObjectList TreeBuilder::list(Object* const* items, std::size_t n) {
  auto** kept = arena_.makeArray<Object*>(n);
  std::copy(items, items + n, kept);
  return ObjectList::View(kept, n);
}

// The chains' heads go into the tree at their exact size.
Object* TreeBuilder::body(TextPosition at, Object* const* items, std::size_t n) {
  if (n == 0) return node(at, ValueTypeObject);
  auto** heads = arena_.makeArray<Object*>(n);
  const std::size_t count = flattenInto(items, n, heads);
  arena_.trimArray(heads, n, count);
  return node(at, ValueTypeObject, {}, ObjectList::View(heads, count));
}

Object* TreeBuilder::wrap(TextPosition at, std::string_view key, Object* inner) {
  auto** one = arena_.makeArray<Object*>(1);
  one[0] = inner;
  return node(at, ValueTypeObject, key, ObjectList::View(one, 1));
}

}  // namespace tuk
