#pragma once

// Decode: a configuration read straight into the application's own types, with every problem
// found reported at once.
//
//   struct Tls { std::string cert, key; };
//   TUK_FIELDS(Tls, (cert, tuk::required), key)
//   struct Service {
//     std::uint16_t port = 80;
//     std::chrono::milliseconds timeout{1000};
//     std::optional<Tls> tls;
//     int max_conns = 100;
//   };
//   TUK_FIELDS(Service, port, timeout, tls, (max_conns, "max-conns"))
//   struct Config { std::map<std::string, Service> service; };
//   TUK_FIELDS(Config, service)
//
//   const auto config = tuk::Decode<Config>(*parsed.root, {.strict = true});
//   if (!config) std::cerr << config.error() << '\n';
//   // line 3, column 10: service.checkout.port: 70000 is out of range for a 16-bit unsigned
//   // integer
//   // line 5, column 3: service.checkout.tls: required key "cert" is missing
//
// What each type reads from:
// - bool: a boolean. Integers (every width; not the character types): an integer within the
//   type's range; a float is refused. float and double: a float, or an integer they hold exactly.
// - std::string: a string, copied. std::string_view: a view of the tree's text, valid only as
//   long as the tree (the Root) is.
// - std::optional<T>: a missing key leaves it as it is, null empties it, anything else is a T.
// - std::vector<T>: a list's elements, or one element per node of a key given several times
//   (server { } server { }), or a single value as one element.
// - std::map / std::unordered_map with string keys: an object's entries, those of a block given
//   several times (service "web" { } service "db" { }) together. The blocks' entries are merged
//   under a keyed hash that no text can make slow, but a std::unordered_map hashes with its own
//   Hash: under std::hash, keys picked to collide make it slow, as they do any std::hash table.
//   A std::map, or a Hash with a secret key, keeps a text written to be slow from slowing it.
// - std::chrono::duration: seconds as a number, or a text such as "1m30s" (decode/duration.hpp);
//   not below zero unless the field is marked tuk::negative_allowed.
// - enums, through TUK_ENUM; structs, through TUK_FIELDS (decode/fields.hpp); anything else
//   through a tuk::Decoder specialisation (decode/decoder.hpp).
//
// A field may carry limits beside its options: (port, tuk::range(1, 65535)), tuk::positive,
// tuk::non_empty, tuk::check(test, message) (decode/limits.hpp). A value given and read without a
// problem that breaks one is a problem: "port: must be from 1 to 65535; found 0".
//
// A key given more than once gives all its nodes to the field: a vector or a map collects them, a
// struct reads its repeated blocks as one (as Object::Get does); for any other type each later
// node is a problem ("given more than once (first at line 2, column 3)") and the first is read.
//
// A report stays readable and its memory small however broken the text: it holds the first
// DecodeContext::kMaxProblems (1000) problems in document order, then one line counting the
// others ("and 4001 more problems"); a path shows at most ProblemPath::kMaxKey (80) code points
// of a key, and "..." for the rest, and problems share the steps of their paths. Running out of
// memory is no exception either: it gives the one problem "out of memory".
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tuk/decode/containers.hpp"
#include "tuk/decode/context.hpp"
#include "tuk/decode/decoder.hpp"
#include "tuk/decode/duration.hpp"
#include "tuk/decode/fields.hpp"
#include "tuk/decode/limits.hpp"
#include "tuk/decode/read.hpp"
#include "tuk/decode/scalars.hpp"
#include "tuk/object.hpp"

namespace tuk {

// What Decode returns: the value, or every problem found. Tested like an optional; *d and d->
// need a value.
template <class T>
class [[nodiscard]] Decoded {
 public:
  // A success holding value.
  Decoded(T value) : value_(std::move(value)) {}
  // A failure, for these problems (not none).
  static Decoded Failure(std::vector<Problem> problems) {
    Decoded d;
    d.problems_ = std::move(problems);
    return d;
  }

  bool has_value() const noexcept { return value_.has_value(); }
  explicit operator bool() const noexcept { return has_value(); }

  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T operator*() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

  // The problems, in document order (past DecodeContext::kMaxProblems, a count of the others);
  // empty when there is a value.
  const std::vector<Problem>& problems() const noexcept { return problems_; }
  // The problems' text, one a line; empty when there is a value.
  std::string error() const { return ProblemLines(problems_); }

 private:
  Decoded() = default;

  std::optional<T> value_;
  std::vector<Problem> problems_;
};

namespace decoding {
// The problems of a decode that ran out of memory: "out of memory" alone, without place or path.
inline std::vector<Problem> OutOfMemory() {
  return {Problem{{}, {}, "out of memory"}};
}
}  // namespace decoding

// Reads node into out, which keeps what node does not give: the defaults of a struct's members
// stay where a key is absent. node and the nodes after it on its Next chain are read as one value
// given that many times, as a field would get them. Returns the problems found, in document
// order (the first DecodeContext::kMaxProblems, and a count of the others), empty when all is
// well; on problems, out holds what could be read. Running out of memory is no exception: it is
// the one problem "out of memory".
template <class T>
std::vector<Problem> Decode(const Object& node, T& out, DecodeOptions options = {}) {
  try {
    DecodeContext ctx(options);
    const std::vector<const Object*> nodes = decoding::ChainOf(node);
    DecodeNodes(Nodes(nodes), out, ctx);
    return std::move(ctx).finish();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a request beyond what any allocation can give
  }
  // What the decode held is freed by now: the one problem finds room.
  return decoding::OutOfMemory();
}

// Reads node into a T made by T{}: the value, or every problem found.
template <class T>
requires std::is_default_constructible_v<T> Decoded<T> Decode(const Object& node,
                                                              DecodeOptions options = {}) {
  T value{};
  std::vector<Problem> problems = Decode(node, value, options);
  if (!problems.empty()) return Decoded<T>::Failure(std::move(problems));
  return Decoded<T>(std::move(value));
}

}  // namespace tuk
