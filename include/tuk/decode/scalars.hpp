#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "tuk/decode/decoder.hpp"

namespace tuk {

template <>
struct Decoder<bool> {
  static void decode(const Object& node, bool& out, DecodeContext& ctx) {
    decoding::ReadBool(node, out, ctx);
  }
};

// The integer types that hold numbers: every one but bool and the character types (signed and
// unsigned char are numbers here, as std::int8_t and std::uint8_t are).
template <class T>
concept DecodableInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                           !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                           !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// An integer, range-checked: a value that T does not hold is a problem, never wrapped.
template <class T>
requires DecodableInteger<T>
struct Decoder<T> {
  static void decode(const Object& node, T& out, DecodeContext& ctx) {
    std::int64_t v = 0;
    if (decoding::ReadInteger(node, NumberKind::of<T>(), v, ctx)) out = T(v);
  }
};

// A float, or an integer that T holds exactly.
template <std::floating_point T>
struct Decoder<T> {
  static void decode(const Object& node, T& out, DecodeContext& ctx) {
    double v = 0;
    if (decoding::ReadFloat(node, NumberKind::of<T>(), v, ctx)) out = T(v);
  }
};

template <>
struct Decoder<std::string> {
  static void decode(const Object& node, std::string& out, DecodeContext& ctx) {
    std::string_view v;
    if (decoding::ReadString(node, v, ctx)) out.assign(v);
  }
};

// A view of the tree's text, not a copy: valid as long as the tree (its Root) is.
template <>
struct Decoder<std::string_view> {
  static void decode(const Object& node, std::string_view& out, DecodeContext& ctx) {
    decoding::ReadString(node, out, ctx);
  }
};

// An enum is read from its name, through a table that an ADL function gives:
//   constexpr auto tukEnumNames(Level) -> std::array<std::pair<std::string_view, Level>, N>
// which TUK_ENUM (decode/fields.hpp) writes.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  tukEnumNames(e);
};

template <class E>
requires NamedEnum<E>
struct Decoder<E> {
  static constexpr auto table = tukEnumNames(E{});
  static constexpr auto names = [] {
    std::array<std::string_view, table.size()> out{};
    for (std::size_t i = 0; i < table.size(); ++i)
      out[i] = table[i].first;
    return out;
  }();

  static void decode(const Object& node, E& out, DecodeContext& ctx) {
    const std::size_t i = decoding::ReadName(node, names, ctx);
    if (i < table.size()) out = table[i].second;
  }
};

}  // namespace tuk
