/*
 * Builds message text from a format and typed arguments, and shows a mismatch inside the output as
 * a %! marker rather than as an error. Sprintf scans the format once, copies plain text, cuts out
 * each verb and passes it with the next argument to formatOne, which picks the plain text, quote
 * or literal by the argument's kind and the verb.
 */
#include "runner/format.hpp"

#include <cstdio>

namespace tuk::runner {
namespace {

std::string quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      default:
        // The cast keeps bytes from 0x80 up from looking negative where char is signed, so UTF-8
        // text passes unchanged.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          // Room for four characters, such as \x1f, and the final null.
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string literal(std::span<const std::int64_t> list) {
  std::string out = "[]int{";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(list[i]);
  }
  return out + "}";
}

std::string_view kindName(const FormatArg::Value& v) {
  if (std::holds_alternative<std::string_view>(v)) return "string";
  if (std::holds_alternative<std::span<const std::int64_t>>(v)) return "[]int";
  return "<nil>";
}

// Writes one argument by its verb; verb is "s", "q" or "#v" (or any other text, which suits no
// argument).
std::string formatOne(std::string_view verb, const FormatArg::Value& v) {
  if (const auto* text = std::get_if<std::string_view>(&v)) {
    if (verb == "s") return std::string(*text);
    if (verb == "q") return quote(*text);
  }
  if (const auto* list = std::get_if<std::span<const std::int64_t>>(&v)) {
    if (verb == "#v") return literal(*list);
  }
  // Reached by an absent value and by a verb that suits another kind: %s with a list gives
  // %!s([]int).
  return "%!" + std::string(verb) + "(" + std::string(kindName(v)) + ")";
}

}  // namespace

std::string Sprintf(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  const FormatArg* next = args.begin();
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i++];
    // A lone % at the very end is copied as it is.
    if (c != '%' || i == format.size()) {
      out += c;
      continue;
    }
    if (format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t start = i;
    // A # joins the character after it, so that the verb cut out below is the two characters #v.
    if (format[i] == '#' && i + 1 < format.size()) ++i;
    std::string_view verb = format.substr(start, ++i - start);
    if (next == args.end()) {
      out += "%!" + std::string(verb) + "(MISSING)";
    } else {
      out += formatOne(verb, (next++)->value());
    }
  }
  if (next != args.end()) out += "%!(EXTRA)";
  return out;
}

}  // namespace tuk::runner
