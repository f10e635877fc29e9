#pragma once

#include <span>

#include "tuk/decode/context.hpp"
#include "tuk/decode/read.hpp"
#include "tuk/object.hpp"

namespace tuk {

// How a value of type T is read from the tree. Every type that Decode reads has a
// specialisation, the built-in ones too (decode/scalars.hpp, decode/containers.hpp,
// decode/duration.hpp, decode/fields.hpp); one of your own makes a type of yours readable:
//
//   template <> struct tuk::Decoder<Endpoint> {
//     static void decode(const tuk::Object& node, Endpoint& out, tuk::DecodeContext& ctx) {
//       std::string_view text;
//       if (!tuk::decoding::ReadString(node, text, ctx)) return;
//       if (!Endpoint::Parse(text, out)) ctx.problem(node, "not a host:port");
//     }
//   };
//
// A specialisation has one of two members:
//   static void decode(const Object& node, T& out, DecodeContext& ctx);
// reads one node. A key given more than once is then a problem at each later node, and only
// the first is read.
//   static void decodeAll(Nodes nodes, T& out, DecodeContext& ctx);
// reads every node given for the value (never none): the repeated blocks of a struct, the
// elements of a vector, the entries of a map.
// Either way it writes into out, which holds a default or the value decoded into, and records
// what is wrong through ctx rather than throwing. A specialisation may also say
//   static constexpr bool takesList = true;
// for a type read from a whole list, so that a vector of it takes a list as one element.
template <class T>
struct Decoder;

template <class T>
concept DecodesOne = requires(const Object& node, T& out, DecodeContext& ctx) {
  Decoder<T>::decode(node, out, ctx);
};
template <class T>
concept DecodesAll = requires(Nodes nodes, T& out, DecodeContext& ctx) {
  Decoder<T>::decodeAll(nodes, out, ctx);
};
template <class T>
concept Decodable = DecodesOne<T> || DecodesAll<T>;
template <class T>
concept TakesList = requires {
  requires Decoder<T>::takesList;
};

// Reads the value that nodes give into out, through Decoder<T>: for a Decoder of your own that
// reads values of other types. The path is the caller's: take a DecodeContext::Step first.
template <class T>
void DecodeNodes(Nodes nodes, T& out, DecodeContext& ctx) {
  if constexpr (DecodesAll<T>) {
    if (nodes.empty() || ctx.tooDeep(*nodes.front())) return;
    Decoder<T>::decodeAll(nodes, out, ctx);
  } else if constexpr (DecodesOne<T>) {
    if (nodes.empty() || ctx.tooDeep(*nodes.front())) return;
    decoding::RepeatedNodes(nodes, ctx);
    Decoder<T>::decode(*nodes.front(), out, ctx);
  } else {
    static_assert(Decodable<T>,
                  "tuk cannot decode this type: give it TUK_FIELDS (a struct), TUK_ENUM (an enum) "
                  "or a tuk::Decoder specialisation, declared before it is decoded");
  }
}

// DecodeNodes of node alone.
template <class T>
void DecodeNode(const Object& node, T& out, DecodeContext& ctx) {
  const Object* const one[] = {&node};
  DecodeNodes(Nodes(one), out, ctx);
}

}  // namespace tuk
