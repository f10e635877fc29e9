#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tuk::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t cp;      // the code point, or U+FFFD for a byte that starts no valid sequence
  std::size_t len;  // bytes consumed: 1 to 4, and 1 for an invalid byte
};

// Decodes the code point at the start of s, which must not be empty. Overlong forms, surrogates
// and values above U+10FFFF are invalid and read as U+FFFD one byte at a time.
inline Decoded decode(std::string_view s) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  const unsigned b0 = p[0];
  if (b0 < 0x80) return {b0, 1};
  auto cont = [&](std::size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (cont(1)) return {char32_t((b0 & 0x1F) << 6 | (p[1] & 0x3F)), 2};
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (cont(1) && cont(2)) {
      const char32_t c = (b0 & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) return {c, 3};
    }
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (cont(1) && cont(2) && cont(3)) {
      const char32_t c =
          (b0 & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F);
      if (c >= 0x10000 && c <= 0x10FFFF) return {c, 4};
    }
  }
  return {kReplacement, 1};
}

// The code points of s, a byte that is not valid UTF-8 counting as one, as the lexer reads it.
inline std::size_t count(std::string_view s) noexcept {
  std::size_t n = 0;
  for (; !s.empty(); ++n)
    s.remove_prefix(decode(s).len);
  return n;
}

// Whether s is valid UTF-8 throughout.
inline bool valid(std::string_view s) noexcept {
  while (!s.empty()) {
    const auto [c, len] = decode(s);
    if (c == kReplacement && len == 1) return false;
    s.remove_prefix(len);
  }
  return true;
}

// The number of bytes of c's encoding (c must be a valid code point).
inline std::size_t length(char32_t c) noexcept {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Appends c's encoding (c must be a valid code point).
inline void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | c >> 6));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | c >> 12));
    out.push_back(char(0x80 | (c >> 6 & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | c >> 18));
    out.push_back(char(0x80 | (c >> 12 & 0x3F)));
    out.push_back(char(0x80 | (c >> 6 & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

// s with every invalid byte replaced by U+FFFD, built in out.
inline std::string_view replaceInvalid(std::string_view s, std::string& out) {
  out.clear();
  while (!s.empty()) {
    const auto [c, len] = decode(s);
    if (c == kReplacement && len == 1) {
      append(out, c);
    } else {
      out.append(s.substr(0, len));
    }
    s.remove_prefix(len);
  }
  return out;
}

}  // namespace tuk::utf8
