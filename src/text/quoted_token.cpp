/*
 * Quotes a token for a message, cutting the middle out of a long one.
 */
#include "text/quoted_token.hpp"

#include <cstddef>

namespace tuk {

namespace {

// More than twice kQuotedEnd, so the two ends of a shortened token cannot overlap.
constexpr std::size_t kQuotedWhole = 64;
constexpr std::size_t kQuotedEnd = 24;

bool continuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string quotedToken(std::string_view text) {
  std::string s = "\"";
  if (text.size() <= kQuotedWhole) {
    s += text;
    s += '"';
    return s;
  }
  std::size_t head = kQuotedEnd;
  // Backs up to the start of a split sequence, leaving it out whole; the tail skips forward
  // likewise.
  while (head > 0 && continuationByte(text[head]))
    --head;
  std::size_t tail = text.size() - kQuotedEnd;
  while (tail < text.size() && continuationByte(text[tail]))
    ++tail;
  s += text.substr(0, head);
  s += "...";
  s += text.substr(tail);
  s += "\" (";
  s += std::to_string(text.size());
  s += " bytes)";
  return s;
}

}  // namespace tuk
