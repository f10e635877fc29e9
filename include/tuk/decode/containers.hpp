#pragma once

#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "tuk/decode/decoder.hpp"

namespace tuk {

// Absent (a key not given) leaves the optional as it is, empty unless a default filled it; null
// empties it; anything else is read as a T, into the value it holds if it holds one.
template <class T>
struct Decoder<std::optional<T>> {
  static constexpr bool takesList = TakesList<T>;

  static void decodeAll(Nodes nodes, std::optional<T>& out, DecodeContext& ctx) {
    if (nodes.size() == 1 && nodes.front()->Type == ValueTypeNil) {
      out.reset();
      return;
    }
    if (!out) out.emplace();
    DecodeNodes(nodes, *out, ctx);
  }
};

// The elements of a list, or one element per node of a key given several times (server { }
// server { }), or both: a list node gives its elements, any other node (and a list, when T is
// read from a whole list) is one element. A key given once with a value that is not a list
// gives one element. The vector is replaced, not appended to.
//
// Nesting: lists hold scalars only, so a vector of vectors is one level of lists at most; the
// depth of a decode follows the types, and a type that holds itself stops at kMaxDepth.
template <class T, class A>
struct Decoder<std::vector<T, A>> {
  static constexpr bool takesList = true;

  static void decodeAll(Nodes nodes, std::vector<T, A>& out, DecodeContext& ctx) {
    out.clear();
    for (const Object* node : nodes) {
      const auto* elements = std::get_if<ObjectList>(&node->Value);
      if (node->Type == ValueTypeList && elements && !TakesList<T>) {
        out.reserve(out.size() + elements->size());
        for (const Object* element : *elements) {
          if (element) add(*element, out, ctx);
        }
      } else {
        add(*node, out, ctx);
      }
    }
  }

 private:
  static void add(const Object& node, std::vector<T, A>& out, DecodeContext& ctx) {
    const DecodeContext::Step step(ctx, out.size());
    T value{};
    DecodeNode(node, value, ctx);
    out.push_back(std::move(value));
  }
};

// A map from an object's entries, each key's value read as a T; the entries of a block given
// several times (service "web" { } service "db" { }) are gathered into one map. A key given
// more than once, in one block or in several, is read as any key given more than once: its
// nodes go to T together, so a vector collects them, a struct merges its blocks, and any other
// T reports each later node as a problem and keeps the first. The map is replaced, not merged
// into.
template <class Map>
struct MapDecoder {
  static void decodeAll(Nodes nodes, Map& out, DecodeContext& ctx) {
    out.clear();
    const decoding::Entries entries = decoding::GroupEntries(nodes, ctx);
    for (const auto& group : entries.groups) {
      const DecodeContext::Step step(ctx, group.key);
      typename Map::mapped_type value{};
      DecodeNodes(entries.of(group), value, ctx);
      out.try_emplace(typename Map::key_type(group.key), std::move(value));
    }
  }
};

template <class K, class V, class C, class A>
requires std::constructible_from<K, std::string_view>
struct Decoder<std::map<K, V, C, A>> : MapDecoder<std::map<K, V, C, A>> {
};

template <class K, class V, class H, class E, class A>
requires std::constructible_from<K, std::string_view>
struct Decoder<std::unordered_map<K, V, H, E, A>> : MapDecoder<std::unordered_map<K, V, H, E, A>> {
};

}  // namespace tuk
