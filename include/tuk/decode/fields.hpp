#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "tuk/decode/decoder.hpp"
#include "tuk/decode/limits.hpp"

namespace tuk {

// Marks a field that must be given: field("host", &Service::host, tuk::required).
struct Required {
  explicit Required() = default;
};
inline constexpr Required required{};

// One member of a struct, the key that gives it, and the limits its value must keep.
template <class T, class M, class... Limits>
struct Field {
  std::string_view key;
  M T::*member = nullptr;
  bool required = false;
  bool negativeAllowed = false;
  std::tuple<Limits...> limits;
};

namespace decoding {
template <class T, class M, class... L>
constexpr void applyOption(Field<T, M, L...>& f, Required) {
  f.required = true;
}
template <class T, class M, class... L>
constexpr void applyOption(Field<T, M, L...>& f, NegativeAllowed) {
  f.negativeAllowed = true;
}
template <class T, class M, class... L>
constexpr void applyOption(Field<T, M, L...>& f, std::string_view key) {
  f.key = key;
}
// A limit is kept in the field's type, not set.
template <class T, class M, class... L, FieldLimit O>
constexpr void applyOption(Field<T, M, L...>&, const O&) {}

// The Field of T's member M with the limits of a tuple.
template <class T, class M, class Limits>
struct FieldWith;
template <class T, class M, class... L>
struct FieldWith<T, M, std::tuple<L...>> {
  using type = Field<T, M, L...>;
};
}  // namespace decoding

// The field for member, read from key; options may give another key (a string), mark it
// required (tuk::required), let its durations be negative (tuk::negative_allowed) and limit its
// value (tuk::range, tuk::positive, tuk::non_empty, tuk::check: decode/limits.hpp), in any order.
template <class T, class M, class... Options>
constexpr auto field(std::string_view key, M T::*member, Options... options) {
  (decoding::RequireFits<typename decoding::LimitedValue<M>::type, Options>(), ...);
  auto limits = std::tuple_cat(decoding::LimitsAmong(options)...);
  typename decoding::FieldWith<T, M, decltype(limits)>::type f{key, member, false, false,
                                                               std::move(limits)};
  (decoding::applyOption(f, options), ...);
  return f;
}

// One name of an enum's table: the enumerator's own, or key in its place.
template <class E>
constexpr std::pair<std::string_view, E> enumName(std::string_view name, E value) {
  return {name, value};
}
template <class E>
constexpr std::pair<std::string_view, E> enumName(std::string_view, E value, std::string_view key) {
  return {key, value};
}

// A struct is read from an object when an ADL function lists its fields:
//   constexpr auto tukFields(const Service*) {
//     return std::tuple{tuk::field("port", &Service::port),
//                       tuk::field("max-conns", &Service::max_conns, tuk::required)};
//   }
// which TUK_FIELDS writes for you.
template <class T>
concept Described = std::is_class_v<T> && requires(const T* p) {
  tukFields(p);
};

// A struct's fields, and their keys sorted for lookup, made once per type at compile time.
template <Described T>
struct FieldTable {
  static constexpr auto fields = tukFields(static_cast<const T*>(nullptr));
  static constexpr std::size_t size = std::tuple_size_v<std::remove_const_t<decltype(fields)>>;
  static constexpr auto keys = [] {
    std::array<decoding::FieldKey, size> out{};
    std::size_t i = 0;
    std::apply([&](const auto&... f) { ((out[i] = {f.key, i}, ++i), ...); }, fields);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return out;
  }();
  static_assert(std::adjacent_find(keys.begin(), keys.end(),
                                   [](const auto& a, const auto& b) { return a.key == b.key; }) ==
                    keys.end(),
                "two fields of one struct have the same key");
};

// A struct from an object: each field from the entry of its key, a field whose key is absent
// left as it is (its default), a required one reported missing. The blocks of a key given
// several times (tls { } tls { }) are read as one, as Object::Get reads them: their entries
// together give the fields, and a key given in two of them is a key given twice. Each entry is
// looked up once, in the sorted keys, so a struct reads in time linear in its entries.
template <Described T>
struct Decoder<T> {
  static void decodeAll(Nodes nodes, T& out, DecodeContext& ctx) {
    using Table = FieldTable<T>;
    const decoding::Entries entries = decoding::GroupEntries(nodes, ctx);
    if (!entries.first) return;
    std::array<std::size_t, Table::size> groupOf{};
    decoding::MatchFields(entries, Table::keys, groupOf, ctx);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (readField(std::get<I>(Table::fields), groupOf[I], entries, out, ctx), ...);
    }
    (std::make_index_sequence<Table::size>{});
  }

 private:
  // Reads a field given by the entries' group (a group past the last: not given), then tests
  // its limits if it read without a problem. The limits are reported at its first node.
  template <class M, class... L>
  static void readField(const Field<T, M, L...>& f, std::size_t group,
                        const decoding::Entries& entries, T& out, DecodeContext& ctx) {
    if (group < entries.groups.size()) {
      const DecodeContext::Step step(ctx, f.key);
      const DecodeContext::NegativeDurations sign(ctx, f.negativeAllowed);
      const Nodes nodes = entries.of(entries.groups[group]);
      if constexpr (sizeof...(L) == 0) {
        DecodeNodes(nodes, out.*f.member, ctx);
      } else {
        const std::size_t before = ctx.problemsFound();
        DecodeNodes(nodes, out.*f.member, ctx);
        if (ctx.problemsFound() == before && !nodes.empty()) {
          decoding::TestLimits(f.limits, out.*f.member, *nodes.front(), ctx);
        }
      }
    } else if (f.required) {
      decoding::MissingKey(*entries.first, f.key, ctx);
    }
  }
};

}  // namespace tuk

// TUK_FIELDS(Service, port, (host, tuk::required), (max_conns, "max-conns")) lists the fields
// of a struct for Decode: it writes the ADL function tukFields, so it goes beside the struct,
// outside it, in the struct's namespace. Each item is a public member, read from the key of its
// name, or in parentheses the member and its options (see field): another key, tuk::required,
// tuk::negative_allowed, limits such as tuk::range(1, 65535). Up to 256 items.
#define TUK_FIELDS(Type, ...)                                                    \
  constexpr auto tukFields(const Type*) {                                        \
    return std::tuple{TUK_DETAIL_FOR_EACH(TUK_DETAIL_FIELD, Type, __VA_ARGS__)}; \
  }

// TUK_ENUM(Level, debug, info, (warning, "warn")) names the values of an enum for Decode, as
// TUK_FIELDS names fields: an enumerator is read from its own name, or from the key given in
// parentheses. It writes the ADL function tukEnumNames, beside the enum in its namespace.
#define TUK_ENUM(Enum, ...)                                                          \
  constexpr auto tukEnumNames(Enum) {                                                \
    return std::array{TUK_DETAIL_FOR_EACH(TUK_DETAIL_ENUM_NAME, Enum, __VA_ARGS__)}; \
  }

#define TUK_DETAIL_FIELD(Type, item) \
  ::tuk::field(TUK_DETAIL_NAME(item), &Type::TUK_DETAIL_MEMBER(item) TUK_DETAIL_OPTIONS(item))
#define TUK_DETAIL_ENUM_NAME(Enum, item) \
  ::tuk::enumName(TUK_DETAIL_NAME(item), Enum::TUK_DETAIL_MEMBER(item) TUK_DETAIL_OPTIONS(item))

// An item is a name, or a parenthesised name and options: MEMBER gives the name, NAME the name
// as a string, OPTIONS a comma and the options (nothing for a bare name).
#define TUK_DETAIL_MEMBER(item) TUK_DETAIL_CAT(TUK_DETAIL_MEMBER_, TUK_DETAIL_IS_PAREN(item))(item)
#define TUK_DETAIL_MEMBER_0(item) item
#define TUK_DETAIL_MEMBER_1(item) TUK_DETAIL_FIRST item
#define TUK_DETAIL_FIRST(name, ...) name
#define TUK_DETAIL_OPTIONS(item) \
  TUK_DETAIL_CAT(TUK_DETAIL_OPTIONS_, TUK_DETAIL_IS_PAREN(item))(item)
#define TUK_DETAIL_OPTIONS_0(item)
#define TUK_DETAIL_OPTIONS_1(item) TUK_DETAIL_REST item
#define TUK_DETAIL_REST(name, ...) __VA_OPT__(, __VA_ARGS__)
#define TUK_DETAIL_NAME(item) TUK_DETAIL_STR(TUK_DETAIL_MEMBER(item))
#define TUK_DETAIL_STR(x) TUK_DETAIL_STR_(x)
#define TUK_DETAIL_STR_(x) #x
#define TUK_DETAIL_CAT(a, b) TUK_DETAIL_CAT_(a, b)
#define TUK_DETAIL_CAT_(a, b) a##b

// 1 for a parenthesised item, else 0: the probe, followed by the item's parentheses, expands
// into two arguments and pushes the 1 into second place.
#define TUK_DETAIL_IS_PAREN(item) TUK_DETAIL_SECOND(TUK_DETAIL_PAREN_PROBE item, 0, ~)
#define TUK_DETAIL_PAREN_PROBE(...) ~, 1
#define TUK_DETAIL_SECOND(...) TUK_DETAIL_SECOND_(__VA_ARGS__)
#define TUK_DETAIL_SECOND_(a, b, ...) b

// macro(Type, item) for each item, separated by commas. Each step leaves the next one behind an
// unexpanded TUK_DETAIL_AGAIN, which one more rescan expands; EXPAND rescans at least 4^4 = 256
// times.
#define TUK_DETAIL_FOR_EACH(macro, Type, ...) \
  __VA_OPT__(TUK_DETAIL_EXPAND(TUK_DETAIL_STEP(macro, Type, __VA_ARGS__)))
#define TUK_DETAIL_STEP(macro, Type, item, ...) \
  macro(Type, item) __VA_OPT__(, TUK_DETAIL_AGAIN TUK_DETAIL_PARENS(macro, Type, __VA_ARGS__))
#define TUK_DETAIL_AGAIN() TUK_DETAIL_STEP
#define TUK_DETAIL_PARENS ()
#define TUK_DETAIL_EXPAND(...) \
  TUK_DETAIL_EXPAND4(TUK_DETAIL_EXPAND4(TUK_DETAIL_EXPAND4(TUK_DETAIL_EXPAND4(__VA_ARGS__))))
#define TUK_DETAIL_EXPAND4(...) \
  TUK_DETAIL_EXPAND3(TUK_DETAIL_EXPAND3(TUK_DETAIL_EXPAND3(TUK_DETAIL_EXPAND3(__VA_ARGS__))))
#define TUK_DETAIL_EXPAND3(...) \
  TUK_DETAIL_EXPAND2(TUK_DETAIL_EXPAND2(TUK_DETAIL_EXPAND2(TUK_DETAIL_EXPAND2(__VA_ARGS__))))
#define TUK_DETAIL_EXPAND2(...) \
  TUK_DETAIL_EXPAND1(TUK_DETAIL_EXPAND1(TUK_DETAIL_EXPAND1(TUK_DETAIL_EXPAND1(__VA_ARGS__))))
#define TUK_DETAIL_EXPAND1(...) __VA_ARGS__
