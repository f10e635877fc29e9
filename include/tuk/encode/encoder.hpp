#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tuk/decode/context.hpp"
#include "tuk/encode/encoded.hpp"
#include "tuk/format.hpp"

namespace tuk {

// What an encode carries from value to value: the path to the value being written, and the
// first error. A value that cannot be written leaves the encode without a text, so the first
// error is all it reports, and the encoders stop at it.
class EncodeContext {
 public:
  // Steps a path may have: fields, elements and map entries, below the value encoded. The same
  // as a decode's, so that whatever is written is read back.
  static constexpr std::size_t kMaxDepth = DecodeContext::kMaxDepth;

  // Records message as the error, under the current path, unless there is one already.
  void fail(std::string_view message) {
    if (failed_) return;
    failed_ = true;
    error_ = pathText();
    if (!error_.empty()) error_ += ": ";
    error_ += message;
  }
  bool failed() const noexcept { return failed_; }
  // The error on one line, after its path: "service.web.port: 18446744073709551615 is beyond
  // what a tuk integer holds"; empty while there is none.
  const std::string& error() const& noexcept { return error_; }
  std::string error() && noexcept { return std::move(error_); }

  // One step down the path while it lives: into a key, or to the i-th element. The key is not
  // copied: it must outlive the step (a field's key, or a key of the map being written).
  class Step {
   public:
    Step(EncodeContext& ctx, std::string_view key) : ctx_(ctx) {
      ctx.path_.push_back({key, 0, false});
    }
    Step(EncodeContext& ctx, std::size_t index) : ctx_(ctx) {
      ctx.path_.push_back({{}, index, true});
    }
    ~Step() { ctx_.path_.pop_back(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    EncodeContext& ctx_;
  };

  // Whether the path is as deep as an encode may go: then it records the error, and the value
  // is not written. A type that holds itself (a node with a vector of nodes) would otherwise
  // follow the data down the stack, however deep.
  bool tooDeep() {
    if (path_.size() < kMaxDepth) return false;
    fail("nested more than " + std::to_string(kMaxDepth) + " levels deep; not written");
    return true;
  }

 private:
  struct PathStep {
    std::string_view key;
    std::size_t index;
    bool isIndex;
  };

  // The path as a decode's problems show it: keys joined by '.', elements as [i], a key that is
  // not made of ASCII letters, digits, '_' and '-' quoted, and cut after
  // ProblemPath::kMaxKey code points.
  std::string pathText() const {
    std::string out;
    for (const PathStep& step : path_) {
      if (step.isIndex) {
        out += '[' + std::to_string(step.index) + ']';
        continue;
      }
      if (!out.empty()) out += '.';
      appendPathKey(out, step.key);
    }
    return out;
  }

  static void appendPathKey(std::string& out, std::string_view key) {
    bool plain = !key.empty();
    std::size_t shown = 0;  // the bytes of the first kMaxKey code points
    std::size_t codePoints = 0;
    for (; shown < key.size(); ++shown) {
      const auto c = static_cast<unsigned char>(key[shown]);
      if ((c & 0xC0) != 0x80 && codePoints++ == ProblemPath::kMaxKey) break;
      plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-');
    }
    if (plain && shown == key.size()) {
      out += key;
      return;
    }
    AppendQuoted(out, key.substr(0, shown));
    if (shown < key.size()) out.insert(out.size() - 1, "...");  // within the quotes
  }

  std::vector<PathStep> path_;
  std::string error_;
  bool failed_ = false;
};

// How a value of type T is written. Every type that Encode writes has a specialisation, the
// built-in ones too (encode/scalars.hpp, encode/containers.hpp, encode/duration.hpp,
// encode/fields.hpp); one of your own makes a type of yours writable:
//
//   template <> struct tuk::Encoder<Endpoint> {
//     static void encode(const Endpoint& value, tuk::Encoded& out, tuk::EncodeContext& ctx) {
//       tuk::EncodeInto(value.host + ":" + std::to_string(value.port), out, ctx);
//     }
//   };
//
// encode writes value into out, which comes to it as Encoded{} (Absent), and reports what
// cannot be written through ctx.fail rather than throwing. For Decode to read the value back,
// it writes what the type's Decoder reads: a Scalar's text is tuk text (AppendTukString,
// AppendTukFloat: tuk/literal.hpp), a List holds scalars' texts, a Block's entries are values
// under keys (encoding::AddEntry), and Repeated is a key given once per item, for a Decoder
// that reads every node given (decodeAll). The values it holds it writes with EncodeInto, inside
// an EncodeContext::Step into their key or index, so that errors show their path and the depth
// of the data stays within EncodeContext::kMaxDepth.
template <class T>
struct Encoder;

template <class T>
concept Encodable = requires(const T& value, Encoded& out, EncodeContext& ctx) {
  Encoder<T>::encode(value, out, ctx);
};

// Writes value into out (Absent until then) through Encoder<T>: for an Encoder of your own that
// writes values of other types. The path is the caller's: take an EncodeContext::Step first.
// Writes nothing once ctx has an error, nor at a depth beyond EncodeContext::kMaxDepth.
template <class T>
void EncodeInto(const T& value, Encoded& out, EncodeContext& ctx) {
  if constexpr (Encodable<T>) {
    if (ctx.failed() || ctx.tooDeep()) return;
    Encoder<T>::encode(value, out, ctx);
  } else {
    static_assert(Encodable<T>,
                  "tuk cannot encode this type: give it TUK_FIELDS (a struct), TUK_ENUM (an enum) "
                  "or a tuk::Encoder specialisation, declared before it is encoded");
  }
}

// The pieces that the built-in encoders share; an encoder of one's own may use them.
namespace encoding {

// A Scalar of this text.
inline Encoded Scalar(std::string text) {
  Encoded out;
  out.kind = Encoded::Kind::Scalar;
  out.text = std::move(text);
  return out;
}

// Adds value to block under key: nothing for Absent, an entry per item for Repeated (a key
// given several times), else one entry.
inline void AddEntry(Encoded& block, std::string_view key, Encoded&& value) {
  if (value.kind == Encoded::Kind::Absent) return;
  if (value.kind != Encoded::Kind::Repeated) {
    block.entries.push_back({std::string(key), std::move(value)});
    return;
  }
  for (Encoded& item : value.items)
    block.entries.push_back({std::string(key), std::move(item)});
}

}  // namespace encoding

}  // namespace tuk
