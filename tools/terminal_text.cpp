#include "terminal_text.hpp"

#include "unicode/utf8.hpp"

namespace tuk::cli {

namespace {

// How the code point (or invalid byte) at the start of a text is shown.
struct Shown {
  std::size_t len;        // bytes of the text it stands for
  std::size_t escapeLen;  // bytes of escape; 0 when it is shown as it stands
  char escape[6];
};

Shown show(std::string_view text) {
  const auto [c, len] = utf8::decode(text);
  Shown s{len, 0, {}};
  auto escape = [&s](char kind, char32_t value, int digits) {
    constexpr char kHex[] = "0123456789abcdef";
    s.escape[0] = '\\';
    s.escape[1] = kind;
    for (int i = 0; i < digits; ++i)
      s.escape[2 + i] = kHex[(value >> (4 * (digits - 1 - i))) & 0xF];
    s.escapeLen = std::size_t(2 + digits);
  };
  // A real U+FFFD takes three bytes; the decoder gives it with length 1 for an invalid byte.
  if (c == utf8::kReplacement && len == 1) {
    escape('x', static_cast<unsigned char>(text[0]), 2);
  } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
    escape('x', c, 2);
  } else if (c >= 0x80 && c <= 0x9F) {
    escape('u', c, 4);
  }
  return s;
}

}  // namespace

void appendTerminalSafe(std::string& out, std::string_view text) {
  std::size_t plain = 0;  // bytes at the start of text that are shown as they stand
  while (plain < text.size()) {
    const Shown s = show(text.substr(plain));
    if (s.escapeLen == 0) {
      plain += s.len;
      continue;
    }
    out.append(text.substr(0, plain));
    out.append(s.escape, s.escapeLen);
    text.remove_prefix(plain + s.len);
    plain = 0;
  }
  out.append(text);
}

void appendPadding(std::string& out, std::string_view text, std::int64_t n) {
  for (; n > 0 && !text.empty(); --n) {
    const Shown s = show(text);
    if (text[0] == '\t') {
      out += '\t';
    } else {
      out.append(s.escapeLen == 0 ? 1 : s.escapeLen, ' ');
    }
    text.remove_prefix(s.len);
  }
  if (n > 0) out.append(std::size_t(n), ' ');
}

}  // namespace tuk::cli
