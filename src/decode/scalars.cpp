/*
 * Reads single values out of nodes: booleans, integers, floats, strings, and names picked from a
 * fixed list. Each reader checks the node's type and held value, then any range, and writes its
 * result only on success. On failure it records one problem in the context and returns false, or
 * npos for a name. The number helpers at the top word the messages and test integer ranges.
 */
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "decode/numbers.hpp"
#include "decode/suggest.hpp"
#include "tuk/decode/read.hpp"
#include "tuk/format.hpp"

namespace tuk {

std::string numberWords(NumberKind kind) {
  if (kind.floating) {
    if (kind.bits == 32) return "a float";
    if (kind.bits == 64) return "a double";
    return "a long double";
  }
  std::string out = kind.bits == 8 ? "an " : "a ";
  out += std::to_string(kind.bits);
  out += kind.isSigned ? "-bit signed integer" : "-bit unsigned integer";
  return out;
}

bool fitsInteger(std::int64_t v, NumberKind kind) {
  // Handled apart because shifting a 64-bit one by 64 is undefined. The value is already a signed
  // 64-bit number, so only a negative one for an unsigned kind fails.
  if (kind.bits >= 64) return kind.isSigned || v >= 0;
  if (kind.isSigned) {
    // For 8 bits half is 128, giving -128 to 127.
    const std::int64_t half = std::int64_t{1} << (kind.bits - 1);
    return v >= -half && v < half;
  }
  return v >= 0 && v < (std::int64_t{1} << kind.bits);
}

namespace decoding {

namespace {

// The value of node when it is of kind type, else null.
template <class T>
const T* valueOf(const Object& node, ValueType type) {
  // Tests both the type and the held value, as a node built by hand can have them disagree.
  return node.Type == type ? std::get_if<T>(&node.Value) : nullptr;
}

}  // namespace

bool ReadBool(const Object& node, bool& out, DecodeContext& ctx) {
  const bool* v = valueOf<bool>(node, ValueTypeBool);
  if (!v) {
    ctx.mismatch(node, ValueTypeBool);
    return false;
  }
  out = *v;
  return true;
}

bool ReadInteger(const Object& node, NumberKind kind, std::int64_t& out, DecodeContext& ctx) {
  const std::int64_t* v = valueOf<std::int64_t>(node, ValueTypeInt);
  if (!v) {
    ctx.mismatch(node, ValueTypeInt);
    return false;
  }
  if (!fitsInteger(*v, kind)) {
    ctx.problem(node, std::to_string(*v) + " is out of range for " + numberWords(kind));
    return false;
  }
  out = *v;
  return true;
}

bool ReadFloat(const Object& node, NumberKind kind, double& out, DecodeContext& ctx) {
  const bool narrow = kind.bits == 32;
  if (const double* v = valueOf<double>(node, ValueTypeFloat)) {
    // Only the range is checked, so 0.1 passes for a float though it will be rounded. Infinities
    // and NaN pass too, as a float has them.
    if (narrow && std::isfinite(*v) && std::fabs(*v) > FLT_MAX) {
      ctx.problem(node, FormatFloat(*v) + " is out of range for " + numberWords(kind));
      return false;
    }
    out = *v;
    return true;
  }
  const std::int64_t* i = valueOf<std::int64_t>(node, ValueTypeInt);
  if (!i) {
    ctx.mismatch(node, ValueTypeFloat);
    return false;
  }
  // An integer converts when no rounding is needed, as for AsFloat; for a float, in its 24 bits
  // too. A wider kind still reads it through a double.
  const Checked<double> d = node.AsFloat();
  // 16777217 is 2^24 + 1: a float would turn it into 16777216, so it is refused there, while a
  // double takes it.
  if (!d || (narrow && double(float(*d)) != *d)) {
    // For a long double the message names a double, the type that set the limit.
    ctx.problem(node, std::to_string(*i) + " cannot be held exactly by " +
                          numberWords(narrow ? kind : NumberKind::of<double>()));
    return false;
  }
  out = *d;
  return true;
}

bool ReadString(const Object& node, std::string_view& out, DecodeContext& ctx) {
  const std::string_view* v = valueOf<std::string_view>(node, ValueTypeString);
  if (!v) {
    ctx.mismatch(node, ValueTypeString);
    return false;
  }
  // Only the view is copied, so the characters must outlive out.
  out = *v;
  return true;
}

// Returns the index of the first name equal to the node's text, byte for byte, so callers can map
// it to a value by position.
std::size_t ReadName(const Object& node, std::span<const std::string_view> names,
                     DecodeContext& ctx) {
  std::string_view given;
  if (!ReadString(node, given, ctx)) return std::string_view::npos;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == given) return i;
  }
  std::string message;
  AppendQuoted(message, given);
  message += " is not one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) message += ", ";
    AppendQuoted(message, names[i]);
  }
  if (const std::string_view near = NearestWord(names)(given); !near.empty()) {
    message += " (did you mean ";
    AppendQuoted(message, near);
    message += "?)";
  }
  ctx.problem(node, std::move(message));
  return std::string_view::npos;
}

}  // namespace decoding

}  // namespace tuk
