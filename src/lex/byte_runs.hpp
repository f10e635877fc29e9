#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The lexer's view of single bytes: which of them may pass in a run of a kind (white space, an
// identifier, a string, a comment), and where such a run ends. A run is taken without decoding
// each code point. Spaces are taken eight at a time; the runs that are often long (strings,
// comments) sixteen at a time where the processor compares that many bytes at once, with the
// byte table finishing what is left; the others a byte at a time from the table.
namespace tuk::lex {

enum ByteClass : std::uint8_t {
  kBlank = 1,           // white space that stays on the line: space, tab, CR, VT, FF
  kIdentifierPart = 2,  // ASCII letters, digits, "_", "-", "."
  kPlainString = 4,     // what a quoted string takes as it stands: ASCII from the space on but
                        // '"', "\", "$", "{" and "}"
  kDigit = 8,
  kLineComment = 16,   // what a line comment passes over: ASCII but the newline and 0
  kBlockComment = 32,  // and a block comment: ASCII but the newline, 0, "*" and "/"
  kWhiteSpace = 64,    // ASCII white space: the blanks and the newline
  kUnescaped = 128,    // what stands for itself in a string that ends where it is known to:
                       // ASCII but "\"
};

inline constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int b = 0; b < 256; ++b) {
    const int lower = b | 0x20;
    if (b == ' ' || b == '\t' || b == '\r' || b == '\v' || b == '\f') classes[b] |= kBlank;
    if ((classes[b] & kBlank) || b == '\n') classes[b] |= kWhiteSpace;
    if ((lower >= 'a' && lower <= 'z') || (b >= '0' && b <= '9') || b == '_' || b == '-' ||
        b == '.') {
      classes[b] |= kIdentifierPart;
    }
    if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\' && b != '$' && b != '{' && b != '}') {
      classes[b] |= kPlainString;
    }
    if (b >= '0' && b <= '9') classes[b] |= kDigit;
    if (b < 0x80 && b != '\\') classes[b] |= kUnescaped;
    if (b > 0 && b < 0x80 && b != '\n') {
      classes[b] |= kLineComment;
      if (b != '*' && b != '/') classes[b] |= kBlockComment;
    }
  }
  return classes;
}();

// Whether byte b is of the class Class.
template <std::uint8_t Class>
bool inClass(unsigned char b) {
  return kByteClasses[b] & Class;
}

// The first byte from p on that is not of the class Class, or end: a byte at a time.
template <std::uint8_t Class>
const unsigned char* skipRun(const unsigned char* p, const unsigned char* end) {
  while (end - p >= 4) {
    if (!inClass<Class>(p[0])) return p;
    if (!inClass<Class>(p[1])) return p + 1;
    if (!inClass<Class>(p[2])) return p + 2;
    if (!inClass<Class>(p[3])) return p + 3;
    p += 4;
  }
  while (p < end && inClass<Class>(*p))
    ++p;
  return p;
}

// The first byte from p on that is not a space, or end. Spaces come in runs (indentation,
// alignment), which are taken eight bytes at a time.
inline const unsigned char* skipSpaces(const unsigned char* p, const unsigned char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kSpaces = 0x2020202020202020;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      word ^= kSpaces;
      if (word != 0) return p + unsigned(std::countr_zero(word)) / 8;
      p += 8;
    }
  }
  while (p < end && *p == ' ')
    ++p;
  return p;
}

// Where the spaces after the byte at p end, when they end within the next eight bytes, which
// must be there; nullptr otherwise.
inline const unsigned char* spacesAfter(const unsigned char* p, const unsigned char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    if (end - p > 8) {
      std::uint64_t word;
      std::memcpy(&word, p + 1, 8);
      word ^= 0x2020202020202020;
      if (word != 0) return p + 1 + unsigned(std::countr_zero(word)) / 8;
    }
  }
  return nullptr;
}

#if defined(__SSE2__)
namespace simd {

inline __m128i load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Where the first byte that a set bit of the 16-bit mask stands for is, if any.
inline const unsigned char* firstOf(const unsigned char* p, unsigned mask) {
  return p + std::countr_zero(mask);
}

}  // namespace simd
#endif

// The first byte from p on that is not of the class Class, or end, for a class that holds the
// ASCII bytes from Low on but those in Excluded.
template <std::uint8_t Class, char Low, char... Excluded>
const unsigned char* skipAsciiRun(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
  while (end - p >= 16) {
    const __m128i bytes = simd::load(p);
    // A signed comparison: bytes from 0x80 on are below Low too.
    __m128i out = _mm_cmplt_epi8(bytes, _mm_set1_epi8(Low));
    ((out = _mm_or_si128(out, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Excluded)))), ...);
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(out));
    if (mask != 0) return simd::firstOf(p, mask);
    p += 16;
  }
#endif
  return skipRun<Class>(p, end);
}

inline const unsigned char* skipPlainString(const unsigned char* p, const unsigned char* end) {
  return skipAsciiRun<kPlainString, 0x20, '"', '\\', '$', '{', '}'>(p, end);
}

inline const unsigned char* skipUnescaped(const unsigned char* p, const unsigned char* end) {
  return skipAsciiRun<kUnescaped, 0x00, '\\'>(p, end);
}

inline const unsigned char* skipLineComment(const unsigned char* p, const unsigned char* end) {
  return skipAsciiRun<kLineComment, 0x01, '\n'>(p, end);
}

inline const unsigned char* skipBlockComment(const unsigned char* p, const unsigned char* end) {
  return skipAsciiRun<kBlockComment, 0x01, '\n', '*', '/'>(p, end);
}

inline const unsigned char* skipIdentifier(const unsigned char* p, const unsigned char* end) {
  // Identifiers are short: their bytes are tested one by one, sixteen at a time where there are
  // as many.
  while (end - p >= 16) {
    for (int i = 0; i < 16; ++i) {
      if (!inClass<kIdentifierPart>(p[i])) return p + i;
    }
    p += 16;
  }
  return skipRun<kIdentifierPart>(p, end);
}

}  // namespace tuk::lex
