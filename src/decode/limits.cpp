/*
 * Completes the message for a value that breaks a limit by adding the value found, when it is an
 * integer, a float or a string, and records it as a problem.
 */
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "tuk/decode/limits.hpp"
#include "tuk/format.hpp"

namespace tuk::decoding {

void LimitBroken(const Object& node, std::string message, DecodeContext& ctx) {
  // The type and the held value must agree; otherwise the message goes out without a value.
  if (const auto* i = std::get_if<std::int64_t>(&node.Value); i && node.Type == ValueTypeInt) {
    message += "; found ";
    message += std::to_string(*i);
  } else if (const auto* f = std::get_if<double>(&node.Value); f && node.Type == ValueTypeFloat) {
    message += "; found ";
    AppendFloat(message, *f);
  } else if (const auto* s = std::get_if<std::string_view>(&node.Value);
             s && node.Type == ValueTypeString) {
    message += "; found ";
    AppendQuoted(message, *s);
  }
  ctx.problem(node, std::move(message));
}

}  // namespace tuk::decoding
