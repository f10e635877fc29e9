#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tuk/decode/containers.hpp"
#include "tuk/encode/encoder.hpp"
#include "tuk/encode/scalars.hpp"

namespace tuk {

namespace encoding {

// value, where something must stand for it: an element, a map's entry. Absent (an empty
// optional) stands there as null, which Decode reads back as an empty optional.
inline Encoded& Present(Encoded& value) {
  if (value.kind == Encoded::Kind::Absent) value = Scalar("null");
  return value;
}

}  // namespace encoding

// An empty optional is Absent: the key is left out. Anything else is written as a T.
template <class T>
struct Encoder<std::optional<T>> {
  static void encode(const std::optional<T>& value, Encoded& out, EncodeContext& ctx) {
    if (value) EncodeInto(*value, out, ctx);
  }
};

// The elements as a List while they are all scalars, else as a key given once per element
// (Repeated): server { } server { }. An empty vector is the empty list [], which reads back
// empty whatever T is. An empty optional among the elements is null.
//
// A T that Decode reads from a whole list (TakesList: a vector, say) is always Repeated, one
// entry per element: a list there would read back as one element, not as several. Its empty
// vector is Absent, as [] would be one empty element. A List element of any other T, and a
// Repeated element of any T, is an error, since lists hold scalars only.
template <class T, class A>
struct Encoder<std::vector<T, A>> {
  static void encode(const std::vector<T, A>& values, Encoded& out, EncodeContext& ctx) {
    bool listed = !TakesList<T>;
    Encoded one;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const EncodeContext::Step step(ctx, i);
      one = Encoded{};
      EncodeInto(values[i], one, ctx);
      if (ctx.failed()) return;
      encoding::Present(one);
      if (one.kind == Encoded::Kind::Repeated ||
          (one.kind == Encoded::Kind::List && !TakesList<T>)) {
        ctx.fail("a list cannot hold lists");
        return;
      }
      if (listed && one.kind != Encoded::Kind::Scalar) {
        // The first element that no list holds: the scalars before it become items.
        listed = false;
        out.items.reserve(values.size());
        for (std::string& text : out.elements)
          out.items.push_back(encoding::Scalar(std::move(text)));
        out.elements.clear();
      }
      if (listed) {
        out.elements.push_back(std::move(one.text));
      } else {
        out.items.push_back(std::move(one));
      }
    }
    if (listed) {
      out.kind = Encoded::Kind::List;
    } else if (!out.items.empty()) {
      out.kind = Encoded::Kind::Repeated;
    }
  }
};

// A Block of the map's entries, in the map's order, each value under its key (a Repeated one
// under its key once per item, an empty optional as null). A key that no tuk text holds (see
// encoding::TextFault) is an error.
template <class Map>
struct MapEncoder {
  using Entry = typename Map::value_type;

  static void encode(const Map& map, Encoded& out, EncodeContext& ctx) {
    out.kind = Encoded::Kind::Block;
    out.entries.reserve(map.size());
    for (const Entry& entry : map)
      add(entry, out, ctx);
  }

  // The entries in the order of their keys, for a map whose own order is not the same from one
  // run to another.
  static void encodeSorted(const Map& map, Encoded& out, EncodeContext& ctx) {
    std::vector<const Entry*> sorted;
    sorted.reserve(map.size());
    for (const Entry& entry : map)
      sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
      return std::string_view(a->first) < std::string_view(b->first);
    });
    out.kind = Encoded::Kind::Block;
    out.entries.reserve(map.size());
    for (const Entry* entry : sorted)
      add(*entry, out, ctx);
  }

 private:
  static void add(const Entry& entry, Encoded& out, EncodeContext& ctx) {
    if (ctx.failed()) return;
    const std::string_view key = entry.first;
    const EncodeContext::Step step(ctx, key);
    if (const char* fault = encoding::TextFault(key)) {
      ctx.fail(std::string("the key ") + fault);
      return;
    }
    Encoded value;
    EncodeInto(entry.second, value, ctx);
    encoding::AddEntry(out, key, std::move(encoding::Present(value)));
  }
};

template <class K, class V, class C, class A>
requires std::convertible_to<const K&, std::string_view>
struct Encoder<std::map<K, V, C, A>> {
  static void encode(const std::map<K, V, C, A>& map, Encoded& out, EncodeContext& ctx) {
    MapEncoder<std::map<K, V, C, A>>::encode(map, out, ctx);
  }
};

template <class K, class V, class H, class E, class A>
requires std::convertible_to<const K&, std::string_view>
struct Encoder<std::unordered_map<K, V, H, E, A>> {
  static void encode(const std::unordered_map<K, V, H, E, A>& map, Encoded& out,
                     EncodeContext& ctx) {
    MapEncoder<std::unordered_map<K, V, H, E, A>>::encodeSorted(map, out, ctx);
  }
};

}  // namespace tuk
