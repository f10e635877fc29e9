#pragma once

#include <chrono>
#include <cmath>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "tuk/decode/context.hpp"
#include "tuk/export.hpp"
#include "tuk/format.hpp"
#include "tuk/object.hpp"

// The limits a field's value must keep, written beside the field among its options:
//   TUK_FIELDS(Service, (port, tuk::range(1, 65535)), (timeout, tuk::positive),
//              (name, tuk::required, tuk::non_empty),
//              (root, tuk::check([](const std::string& s) { return s.starts_with("/"); },
//                                "must be an absolute path")))
// A limit looks at a value that was given and read without a problem; a value that breaks it is
// a problem like any other ("must be from 1 to 65535; found 70000"), and a decode reports every
// one. The value of an optional field is the one it holds, when it holds one.
namespace tuk {

namespace decoding {

// The value that a field's limits look at: the field's own, or the one its optional holds.
template <class M>
struct LimitedValue {
  using type = M;
  static const M* of(const M& m) { return &m; }
};
template <class V>
struct LimitedValue<std::optional<V>> {
  using type = V;
  static const V* of(const std::optional<V>& m) { return m ? &*m : nullptr; }
};

template <class V>
concept LimitNumber = std::is_arithmetic_v<V> && !std::same_as<V, bool>;

template <class V>
inline constexpr bool isDuration = false;
template <class Rep, class Period>
inline constexpr bool isDuration<std::chrono::duration<Rep, Period>> = true;

template <class V>
concept HasEmpty = requires(const V& v) {
  { v.empty() } -> std::convertible_to<bool>;
};

// A limit's type says so with a member type fieldLimit.
template <class O>
concept FieldLimit = requires {
  typename O::fieldLimit;
};

// Records that the value at node breaks a limit: message, then "; found " and the value as the
// text gives it, when it is a number or a string (a list or a block is not repeated).
TUK_API void LimitBroken(const Object& node, std::string message, DecodeContext& ctx);

// A number as limits show it: "65535", "0.5".
template <LimitNumber N>
std::string NumberText(N n) {
  if constexpr (std::is_floating_point_v<N>) {
    return FormatFloat(double(n));
  } else {
    return std::to_string(n);
  }
}

// a < b, for any two numbers: integers compared exactly whatever their signs, a float with
// another number as long doubles.
template <LimitNumber A, LimitNumber B>
constexpr bool less(A a, B b) {
  if constexpr (std::is_integral_v<A> && std::is_integral_v<B>) {
    return std::cmp_less(a, b);
  } else {
    return static_cast<long double>(a) < static_cast<long double>(b);
  }
}

}  // namespace decoding

// A number from lo to hi, both included: tuk::range(1, 65535), tuk::range(0.0, 1.0).
template <decoding::LimitNumber N>
struct Range {
  using fieldLimit = void;
  N lo;
  N hi;

  template <class V>
  static constexpr bool fits() {
    static_assert(decoding::LimitNumber<V>,
                  "tuk::range is for numbers: put it on an integer or floating-point field (or an "
                  "optional one)");
    return true;
  }
  template <class V>
  void test(const V& v, const Object& node, DecodeContext& ctx) const {
    if constexpr (decoding::LimitNumber<V>) {
      bool within = !decoding::less(v, lo) && !decoding::less(hi, v);
      if constexpr (std::is_floating_point_v<V>) within = within && !std::isnan(v);  // NaN: none
      if (within) return;
      std::string message = "must be from ";
      message += decoding::NumberText(lo);
      message += " to ";
      message += decoding::NumberText(hi);
      decoding::LimitBroken(node, std::move(message), ctx);
    }
  }
};
template <decoding::LimitNumber A, decoding::LimitNumber B>
constexpr Range<std::common_type_t<A, B>> range(A lo, B hi) {
  return {lo, hi};
}

// A number above zero, or a duration longer than zero.
struct Positive {
  using fieldLimit = void;
  explicit Positive() = default;

  template <class V>
  static constexpr bool fits() {
    static_assert(decoding::LimitNumber<V> || decoding::isDuration<V>,
                  "tuk::positive is for numbers and std::chrono durations");
    return true;
  }
  template <class V>
  void test(const V& v, const Object& node, DecodeContext& ctx) const {
    if constexpr (decoding::LimitNumber<V> || decoding::isDuration<V>) {
      if (!(v > V{})) decoding::LimitBroken(node, "must be greater than 0", ctx);
    }
  }
};
inline constexpr Positive positive{};

// A string, or a container, that is not empty.
struct NonEmpty {
  using fieldLimit = void;
  explicit NonEmpty() = default;

  template <class V>
  static constexpr bool fits() {
    static_assert(decoding::HasEmpty<V>,
                  "tuk::non_empty is for strings and containers (a type with empty())");
    return true;
  }
  template <class V>
  void test(const V& v, const Object& node, DecodeContext& ctx) const {
    if constexpr (decoding::HasEmpty<V>) {
      if (v.empty()) ctx.problem(node, "must not be empty");  // "found \"\"" would add nothing
    }
  }
};
inline constexpr NonEmpty non_empty{};

// A test of one's own, and what a value that fails it must be: tuk::check(isPath, "must be an
// absolute path"). The test takes the field's value and says whether it is good; a lambda
// written in TUK_FIELDS must capture nothing.
template <class F>
struct Check {
  using fieldLimit = void;
  F good;
  std::string_view message;

  template <class V>
  static constexpr bool fits() {
    static_assert(std::is_invocable_r_v<bool, const F&, const V&>,
                  "tuk::check: the test must take the field's value (const V&) and return bool");
    return true;
  }
  template <class V>
  void test(const V& v, const Object& node, DecodeContext& ctx) const {
    if constexpr (std::is_invocable_r_v<bool, const F&, const V&>) {
      if (!std::invoke(good, v)) decoding::LimitBroken(node, std::string(message), ctx);
    }
  }
};
template <class F>
constexpr Check<F> check(F good, std::string_view message) {
  return {good, message};
}

// Lets a duration field, and the durations of a vector or map field, be below zero, which
// Decode refuses by default: TUK_FIELDS(Clock, (skew, tuk::negative_allowed)).
struct NegativeAllowed {
  explicit NegativeAllowed() = default;
};
inline constexpr NegativeAllowed negative_allowed{};

namespace decoding {

// The limits among a field's options, as a tuple.
template <class O>
constexpr auto LimitsAmong(const O& option) {
  if constexpr (FieldLimit<O>) {
    return std::tuple<O>(option);
  } else {
    return std::tuple<>();
  }
}

// Stops the build, with the limit's own words, where a limit is put on a field whose value it
// cannot look at.
template <class V, class O>
constexpr void RequireFits() {
  if constexpr (FieldLimit<O>) static_cast<void>(O::template fits<V>());
}

// Tests value against each of limits, reporting at node each that it breaks. An optional that
// holds nothing is not tested.
template <class M, class... L>
void TestLimits(const std::tuple<L...>& limits, const M& value, const Object& node,
                DecodeContext& ctx) {
  const auto* v = LimitedValue<M>::of(value);
  if (!v) return;
  std::apply([&](const L&... limit) { (limit.test(*v, node, ctx), ...); }, limits);
}

}  // namespace decoding

}  // namespace tuk
