/*
 * Reads typed members out of client JSON, all by way of member(), which checks that the object and
 * the key are there. Failures leave through invalid() as InvalidParams naming the key, so a caller
 * gets either a usable value or an exception.
 */
#include "lsp/params.hpp"

#include <limits>
#include <string>

namespace tuk::lsp {

namespace {

[[noreturn]] void invalid(std::string_view key, std::string_view wanted) {
  throw InvalidParams(std::string(key) + " must be " + std::string(wanted));
}

// A line or a character: an integer that is not negative.
std::int64_t unsignedMember(const json& object, std::string_view key) {
  const std::int64_t n = integerMember(object, key);
  if (n < 0) invalid(key, "an integer of at least 0");
  return n;
}

}  // namespace

const json& member(const json& object, std::string_view key) {
  if (!object.is_object()) invalid("params", "an object with \"" + std::string(key) + "\"");
  const auto it = object.find(key);
  if (it == object.end()) invalid(key, "given");
  return *it;
}

std::string_view stringMember(const json& object, std::string_view key) {
  const json& value = member(object, key);
  if (!value.is_string()) invalid(key, "a string");
  // get_ref reaches the string stored in the JSON; a view of a copy would dangle on return.
  return value.get_ref<const std::string&>();
}

std::int64_t integerMember(const json& object, std::string_view key) {
  const json& value = member(object, key);
  // Unsigned values are taken first because is_number_integer() holds for them too, and reading
  // 2^63 as int64 would give a negative number instead of the maximum.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    return n > std::uint64_t(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : std::int64_t(n);
  }
  if (!value.is_number_integer()) invalid(key, "an integer");
  return value.get<std::int64_t>();
}

Position positionOf(const json& position) {
  return {unsignedMember(position, "line"), unsignedMember(position, "character")};
}

Range rangeOf(const json& range) {
  return {positionOf(member(range, "start")), positionOf(member(range, "end"))};
}

std::string_view documentUri(const json& params) {
  return stringMember(member(params, "textDocument"), "uri");
}

}  // namespace tuk::lsp
