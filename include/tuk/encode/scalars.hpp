#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "tuk/decode/scalars.hpp"
#include "tuk/encode/encoder.hpp"
#include "tuk/format.hpp"
#include "tuk/literal.hpp"

namespace tuk {

namespace encoding {

// Why text would not read back as the same text from a tuk string, or null when it would. The
// lexer holds no code point 0 and no byte that is not UTF-8 (overlong forms, surrogates and
// values above U+10FFFF are not); a quoted string cannot carry a "${" still open at its end, and
// a heredoc carries only a text that ends with a newline.
inline const char* TextFault(std::string_view text) noexcept {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  const auto cont = [&](std::size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
  std::size_t depth = 0;  // of "${" interpolations, as the lexer follows them in a string
  for (std::size_t i = 0; i < n;) {
    const unsigned b = p[i];
    if (b == 0) return "holds a code point 0, which no tuk string holds";
    if (b < 0x80) {
      if (depth == 0 && b == '$' && i + 1 < n && p[i + 1] == '{') {
        depth = 1;
        ++i;
      } else if (depth > 0 && b == '{') {
        ++depth;
      } else if (depth > 0 && b == '}') {
        --depth;
      }
      ++i;
      continue;
    }
    // A sequence's length, 0 for an invalid one. The code point's bits down to the second byte
    // decide whether a longer form is overlong, a surrogate or too large, as each bound is a
    // multiple of what the bytes after it add.
    std::size_t len = 0;
    if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
      const unsigned c = (b & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6;
      len = c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) ? 0 : 3;
    } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      const unsigned c = (b & 0x07) << 18 | (p[i + 1] & 0x3F) << 12;
      len = c < 0x10000 || c > 0x10FFFF ? 0 : 4;
    }
    if (len == 0) return "holds bytes that are not UTF-8, which no tuk string holds";
    i += len;
  }
  if (depth > 0 && !text.empty() && text.back() != '\n') {
    return "leaves a \"${\" open and does not end with a newline, which no tuk string holds";
  }
  return nullptr;
}

// A Scalar of text as a tuk string, or an error when it would not read back.
inline void WriteString(std::string_view text, Encoded& out, EncodeContext& ctx) {
  if (const char* fault = TextFault(text)) {
    ctx.fail(std::string("the text ") + fault);
    return;
  }
  out.kind = Encoded::Kind::Scalar;
  AppendTukString(out.text, text);
}

}  // namespace encoding

template <>
struct Encoder<bool> {
  static void encode(bool value, Encoded& out, EncodeContext&) {
    out.kind = Encoded::Kind::Scalar;
    out.text = value ? "true" : "false";
  }
};

// An integer in decimal. A tuk integer is a 64-bit signed one whose digits are read before its
// sign, so it holds neither an unsigned value above 2^63 - 1 nor -2^63.
template <class T>
requires DecodableInteger<T>
struct Encoder<T> {
  static void encode(T value, Encoded& out, EncodeContext& ctx) {
    bool held = true;
    if constexpr (sizeof(T) >= sizeof(std::int64_t)) {
      if constexpr (std::is_signed_v<T>) {
        held = value != std::numeric_limits<T>::min();
      } else {
        held = value <= T(std::numeric_limits<std::int64_t>::max());
      }
    }
    if (!held) {
      ctx.fail(std::to_string(value) + " is beyond what a tuk integer holds");
      return;
    }
    out.kind = Encoded::Kind::Scalar;
    out.text = std::to_string(value);
  }
};

// A float as the shortest text that reads back to the same double (a long double as the double
// nearest to it). NaN and the infinities have no tuk text.
template <std::floating_point T>
struct Encoder<T> {
  static void encode(T value, Encoded& out, EncodeContext& ctx) {
    const auto v = static_cast<double>(value);
    if (!std::isfinite(v)) {
      ctx.fail(std::isfinite(value)
                   ? std::string("a long double beyond the range of a double cannot be written")
                   : FormatFloat(v) + " cannot be written: a tuk float is finite");
      return;
    }
    out.kind = Encoded::Kind::Scalar;
    AppendTukFloat(out.text, v);
  }
};

template <>
struct Encoder<std::string> {
  static void encode(const std::string& value, Encoded& out, EncodeContext& ctx) {
    encoding::WriteString(value, out, ctx);
  }
};

template <>
struct Encoder<std::string_view> {
  static void encode(std::string_view value, Encoded& out, EncodeContext& ctx) {
    encoding::WriteString(value, out, ctx);
  }
};

}  // namespace tuk
