#pragma once

#include <string_view>

namespace tuk::unicode {

// Classification of code points by the Unicode 15.0 character database. ASCII is answered
// inline; everything else looks up the generated range tables.

bool isWhiteSpaceSlow(char32_t c);
bool isLetterSlow(char32_t c);
bool isDigitSlow(char32_t c);
bool isPrintSlow(char32_t c);
char32_t simpleFoldSlow(char32_t c);

// The White_Space property.
inline bool isWhiteSpace(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
  return isWhiteSpaceSlow(c);
}

// General category L (Lu, Ll, Lt, Lm, Lo).
inline bool isLetter(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return isLetterSlow(c);
}

// General category Nd.
inline bool isDigit(char32_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  return isDigitSlow(c);
}

// General category L, M, N, P or S, or the space U+0020.
inline bool isPrint(char32_t c) {
  if (c < 0x80) return c >= 0x20 && c < 0x7F;
  return isPrintSlow(c);
}

// Simple case folding (the C and S mappings of CaseFolding.txt); c itself where none applies.
inline char32_t simpleFold(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
  return simpleFoldSlow(c);
}

// Whether a and b are equal code point by code point after simple case folding. Bytes that are
// not valid UTF-8 read as U+FFFD, one byte at a time.
bool equalFold(std::string_view a, std::string_view b);

}  // namespace tuk::unicode
