/*
 * Turns schema kinds into names and back through one table, whose index is the kind's numeric
 * value.
 */
#include <array>
#include <string_view>

#include "schema/model.hpp"

namespace tuk {

namespace {

// The order must follow SchemaKind's enumerators, since both lookups cast between index and kind.
constexpr std::array<std::string_view, 9> kKindNames = {
    "any", "string", "integer", "float", "boolean", "null", "duration", "list", "block"};

}  // namespace

std::string_view SchemaKindName(SchemaKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < kKindNames.size() ? kKindNames[i] : std::string_view("unknown");
}

bool KindNamed(std::string_view text, SchemaKind& kind) noexcept {
  for (std::size_t i = 0; i < kKindNames.size(); ++i) {
    if (kKindNames[i] == text) {
      kind = static_cast<SchemaKind>(i);
      return true;
    }
  }
  return false;
}

}  // namespace tuk
