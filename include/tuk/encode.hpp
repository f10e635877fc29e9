#pragma once

// Encode: the application's own values written as tuk text, which Decode reads back to the same
// values. The mirror of decode.hpp, through the same TUK_FIELDS and TUK_ENUM:
//
//   struct Service {
//     std::uint16_t port = 80;
//     std::chrono::milliseconds timeout{1000};
//     std::vector<std::string> tags;
//   };
//   TUK_FIELDS(Service, port, timeout, tags)
//   struct Config { std::map<std::string, Service> service; };
//   TUK_FIELDS(Config, service)
//
//   const tuk::Checked<std::string> text = tuk::Encode(config);
//   if (!text) std::cerr << text.error() << '\n';
//   // service {
//   //   web {
//   //     port    = 8080
//   //     timeout = "2500ms"
//   //     tags    = ["edge", "public"]
//   //   }
//   // }
//
// What each type writes as (an Encoded, encode/encoded.hpp):
// - bool: true or false. Integers (every width; not the character types): in decimal; an
//   unsigned value above 2^63 - 1 and -2^63 are errors, as a tuk integer holds neither. float
//   and double: the shortest text that reads back to the same value; NaN and the infinities are
//   errors.
// - std::string, std::string_view: a quoted string, or a heredoc for a text with a "${" left
//   open; a text with a code point 0 or bytes that are not UTF-8 is an error, as no tuk string
//   holds it.
// - std::optional<T>: empty, no entry at all (Absent); else T's encoding.
// - std::vector<T>: a list of its elements when they are scalars ([] when there are none; an
//   empty optional among them is null), else its key given once per element (server { }
//   server { }). A vector of lists, as Decode reads one, is its key given once per list
//   (rows = [1, 2] rows = [3]); deeper nesting is an error, as a list holds scalars only.
// - std::map / std::unordered_map with string keys: a block of one entry per map entry, in the
//   map's order (an unordered map's sorted by key); an empty optional there is null.
// - std::chrono::duration: exactly. An integer count as a whole number of seconds (90), else a
//   string in s, ms, us or ns ("1500ms", "750us"); one with no decimal form (thirds of a
//   second) is an error. A floating count as a float number of seconds (2.5), or in the unit
//   that a duration text names ("1.5ms", "0.25m"). See encode/duration.hpp.
// - enums, through TUK_ENUM, as a string of their name; structs, through TUK_FIELDS, as a block
//   of their fields in order, an Absent field left out; anything else through a tuk::Encoder
//   specialisation (encode/encoder.hpp).
//
// Errors: the first one found ends the encode, with the path of keys to its value:
// "service.web.port: 18446744073709551615 is beyond what a tuk integer holds". Data nested more
// than EncodeContext::kMaxDepth steps deep (a type that holds itself) is an error, as it is for
// Decode. Running out of memory is no exception: it gives the error "out of memory".
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "tuk/checked.hpp"
#include "tuk/encode/containers.hpp"
#include "tuk/encode/duration.hpp"
#include "tuk/encode/encoded.hpp"
#include "tuk/encode/encoder.hpp"
#include "tuk/encode/fields.hpp"
#include "tuk/encode/scalars.hpp"
#include "tuk/fmt.hpp"

namespace tuk {

// value as Encode writes it, before it is text: for programs that compare two values or write
// them otherwise. Or the first error, after the path to its value.
template <class T>
Checked<Encoded> EncodeValue(const T& value) {
  try {
    EncodeContext ctx;
    Encoded out;
    EncodeInto(value, out, ctx);
    if (ctx.failed()) return Checked<Encoded>::Failure(std::move(ctx).error());
    return out;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a request beyond what any allocation can give
  }
  return Checked<Encoded>::Failure("out of memory");
}

// The tuk text of value, in the layout of Format, which Parse and Decode read back to value.
// value must encode to a block, as a struct and a map do, whose entries make the text (none
// make an empty text); any other value is an error, since a text is entries. Or the first error.
template <class T>
Checked<std::string> Encode(const T& value) {
  using Result = Checked<std::string>;
  Checked<Encoded> encoded = EncodeValue(value);
  if (!encoded) return Result::Failure(encoded.error());
  if (encoded->kind != Encoded::Kind::Block) {
    return Result::Failure(
        "only a value that encodes to a block (a struct or a map) makes a text of its own");
  }
  try {
    FormatResult formatted = Format(EncodedText(*encoded));
    // Only a fault makes the text written unreadable: an Encoder's text that is no tuk text.
    if (formatted.err)
      return Result::Failure("the text written does not read back: " + formatted.err->message);
    return std::move(formatted.text);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return Result::Failure("out of memory");
}

}  // namespace tuk
