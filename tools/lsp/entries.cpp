/*
 * Cuts a string to one short line, code point by code point.
 */
#include "lsp/entries.hpp"

#include "unicode/utf8.hpp"

namespace tuk::lsp {

std::string shortText(std::string_view s, std::size_t limit) {
  std::string out;
  std::size_t shown = 0;
  while (!s.empty()) {
    // The limit is tested only while text is left, so a string of exactly limit code points gets
    // no "…".
    if (s.front() == '\n' || s.front() == '\r' || shown == limit) {
      out += "…";
      break;
    }
    const auto [c, len] = utf8::decode(s);
    if (c == '\t') {
      out += ' ';
    } else if (c == utf8::kReplacement || c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      utf8::append(out, utf8::kReplacement);
    } else {
      out.append(s.substr(0, len));
    }
    s.remove_prefix(len);
    ++shown;
  }
  return out;
}

}  // namespace tuk::lsp
