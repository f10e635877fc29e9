#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "tuk/decode/fields.hpp"
#include "tuk/decode/scalars.hpp"
#include "tuk/encode/encoder.hpp"
#include "tuk/literal.hpp"

namespace tuk {

// A struct of TUK_FIELDS as a Block: each field under its key, in the order TUK_FIELDS lists
// them. An Absent field (an empty optional) is left out, a Repeated one (a vector of structs) is
// its key given once per item. The fields' options and limits are Decode's business: a value is
// written as it is.
template <Described T>
struct Encoder<T> {
  static void encode(const T& value, Encoded& out, EncodeContext& ctx) {
    using Table = FieldTable<T>;
    out.kind = Encoded::Kind::Block;
    out.entries.reserve(Table::size);
    std::apply([&](const auto&... field) { (writeField(field, value, out, ctx), ...); },
               Table::fields);
  }

 private:
  template <class M, class... L>
  static void writeField(const Field<T, M, L...>& field, const T& value, Encoded& out,
                         EncodeContext& ctx) {
    if (ctx.failed()) return;
    const EncodeContext::Step step(ctx, field.key);
    Encoded v;
    EncodeInto(value.*field.member, v, ctx);
    encoding::AddEntry(out, field.key, std::move(v));
  }
};

// An enum of TUK_ENUM as a string of its name (the key that TUK_ENUM gives it); a value that
// has none is an error.
template <class E>
requires NamedEnum<E>
struct Encoder<E> {
  static constexpr auto table = tukEnumNames(E{});

  static void encode(E value, Encoded& out, EncodeContext& ctx) {
    for (const auto& [name, named] : table) {
      if (named == value) {
        out.kind = Encoded::Kind::Scalar;
        AppendTukString(out.text, name);
        return;
      }
    }
    using U = std::underlying_type_t<E>;
    using Shown = std::conditional_t<std::is_signed_v<U>, long long, unsigned long long>;
    ctx.fail("the enum value " + std::to_string(static_cast<Shown>(value)) +
             " has no name in its TUK_ENUM");
  }
};

}  // namespace tuk
