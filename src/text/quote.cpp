/*
 * Writes text as a double-quoted literal, decoding one code point at a time: printable ones are
 * copied as they are, the rest become escapes.
 */
#include <string>
#include <string_view>

#include "tuk/format.hpp"
#include "unicode/unicode.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendHex(std::string& out, std::string_view prefix, char32_t v, int digits) {
  out += prefix;
  // Highest digit first: for two digits the shift goes 4, 0, so 0x1B gives "1b".
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out.push_back(kHex[(v >> shift) & 0xF]);
}

}  // namespace

void AppendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  while (!s.empty()) {
    const auto [c, len] = utf8::decode(s);
    // The length tells a byte that does not decode from a real U+FFFD in the text, which takes
    // three bytes.
    if (c == utf8::kReplacement && len == 1) {
      appendHex(out, "\\x", static_cast<unsigned char>(s.front()), 2);
    } else if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(char(c));
    } else if (unicode::isPrint(c)) {
      out.append(s.substr(0, len));
    } else if (c >= 0x07 && c <= 0x0D) {
      out.push_back('\\');
      // The letters stand in code order from 0x07: a newline, 0x0A, has index 3, 'n'.
      out.push_back("abtnvfr"[c - 0x07]);
    } else if (c < 0x20 || c == 0x7F) {
      appendHex(out, "\\x", c, 2);
    } else if (c < 0x10000) {
      appendHex(out, "\\u", c, 4);
    } else {
      appendHex(out, "\\U", c, 8);
    }
    s.remove_prefix(len);
  }
  out.push_back('"');
}

std::string Quote(std::string_view s) {
  std::string out;
  AppendQuoted(out, s);
  return out;
}

}  // namespace tuk
