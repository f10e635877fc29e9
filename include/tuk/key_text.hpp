#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tuk/export.hpp"

namespace tuk {

// The text of a node's key: a view of bytes kept elsewhere (in a parsed tree, in the tree's own
// storage, valid as long as the tree), held in twelve bytes where a std::string_view takes
// sixteen, so that the node's kind fits beside it. It never copies or owns the bytes: whoever
// makes one keeps them alive. It converts to and from std::string_view and compares with
// anything that converts to one. A key is at most 4 GiB - 1 bytes long: a longer text throws
// std::length_error (a parse reports it as running out of memory).
class TUK_API KeyText {
 public:
  // The empty key, with a null data().
  constexpr KeyText() noexcept = default;
  // Views text's bytes (a std::string's too: a temporary string leaves the key dangling).
  constexpr KeyText(std::string_view text) : data_(text.data()), size_(checkedSize(text.size())) {}
  constexpr KeyText(const char* text) : KeyText(std::string_view(text)) {}
  KeyText(const std::string& text) : KeyText(std::string_view(text)) {}

  // The same bytes as a std::string_view.
  constexpr operator std::string_view() const noexcept { return {data_, size_}; }
  constexpr std::string_view view() const noexcept { return {data_, size_}; }
  constexpr const char* data() const noexcept { return data_; }
  constexpr std::size_t size() const noexcept { return size_; }
  constexpr bool empty() const noexcept { return size_ == 0; }

  // Byte for byte.
  template <class T>
  requires std::convertible_to<const T&, std::string_view>
  friend constexpr bool operator==(const KeyText& a, const T& b) noexcept {
    return a.view() == std::string_view(b);
  }

  // Writes the bytes as they stand, unquoted.
  template <class Stream>
  requires requires(Stream& s, std::string_view v) { s << v; }
  friend Stream& operator<<(Stream& s, const KeyText& k) {
    s << k.view();
    return s;
  }

 private:
  static constexpr std::uint32_t checkedSize(std::size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("key too long");
    return std::uint32_t(n);
  }

  const char* data_ = nullptr;
  std::uint32_t size_ = 0;
};

}  // namespace tuk
