#include "unicode/unicode.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tuk::unicode {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

std::string show(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
  return buf;
}

std::string show(bool b) {
  return b ? "true" : "false";
}

// Compares got(c) with want(c) for every code point, through both the inline function and the
// table lookup behind it, and reports the first few code points where they differ.
template <class Got, class Slow, class Want>
void expectEveryCodePoint(Got got, Slow slow, Want want) {
  constexpr int kShown = 8;
  int mismatches = 0;
  std::string shown;
  for (char32_t c = 0; c <= kMaxCodePoint; ++c) {
    const auto expected = want(c);
    const auto check = [&](const char* path, auto actual) {
      if (actual != expected && ++mismatches <= kShown) {
        shown +=
            "\n  " + show(c) + ": " + path + " gives " + show(actual) + ", ICU " + show(expected);
      }
    };
    check("inline", got(c));
    check("table", slow(c));
  }
  EXPECT_EQ(mismatches, 0) << "first mismatches:" << shown;
}

bool hasCategory(char32_t c, std::uint32_t mask) {
  return (U_GET_GC_MASK(c) & mask) != 0;
}

TEST(Unicode, WhiteSpaceMatchesIcu) {
  expectEveryCodePoint(isWhiteSpace, isWhiteSpaceSlow,
                       [](char32_t c) { return bool(u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)); });
}

TEST(Unicode, LetterMatchesIcu) {
  expectEveryCodePoint(isLetter, isLetterSlow,
                       [](char32_t c) { return hasCategory(c, U_GC_L_MASK); });
}

TEST(Unicode, DigitMatchesIcu) {
  expectEveryCodePoint(isDigit, isDigitSlow,
                       [](char32_t c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; });
}

TEST(Unicode, PrintMatchesIcu) {
  constexpr std::uint32_t kPrintable =
      U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK;
  expectEveryCodePoint(isPrint, isPrintSlow,
                       [](char32_t c) { return c == 0x20 || hasCategory(c, kPrintable); });
}

TEST(Unicode, SimpleFoldMatchesIcu) {
  expectEveryCodePoint(simpleFold, simpleFoldSlow,
                       [](char32_t c) { return char32_t(u_foldCase(c, U_FOLD_CASE_DEFAULT)); });
}

TEST(Unicode, EqualFold) {
  const struct {
    std::string_view a, b;
    bool equal;
  } cases[] = {
      {"", "", true},
      {"Hello", "hELLO", true},
      {"hello", "hellp", false},
      {"ǅ", "ǆ", true},              // titlecase U+01C5 and lowercase U+01C6
      {"Ǆ", "ǅ", true},              // uppercase U+01C4 and titlecase U+01C5
      {"\u212A", "k", true},         // KELVIN SIGN folds to k
      {"Straße", "STRASSE", false},  // ß folds to ss only under full folding
      {"ß", "ẞ", true},              // U+1E9E folds to ß
      {"Σ", "ς", true},              // final sigma
      {"abc", "ab", false},
      {"ab", "abc", false},
      {"\xFF", "\xFE", true},  // both read as U+FFFD
      {"\xFF", "\uFFFD", true},
      {"\xC3", "\xC3\xA9", false},     // a cut sequence is one U+FFFD, not the whole character
      {"\xC3\xA9", "\xC3\x89", true},  // é and É
      {"\xE2\x84", "\xEF\xBF\xBD\xEF\xBF\xBD", true},  // two invalid bytes, two U+FFFD
  };
  for (const auto& c : cases) {
    EXPECT_EQ(equalFold(c.a, c.b), c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';
  }
}

}  // namespace
}  // namespace tuk::unicode
