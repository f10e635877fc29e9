#pragma once

#include <cstdint>
#include <span>

namespace tuk::unicode::tables {

// The generated tables behind the classification functions of unicode/unicode.hpp. Each is sorted
// by lo and its entries do not overlap, so the last entry with lo <= c is the only one that may
// hold c.

// The code points lo to hi, both included.
struct Range {
  char32_t lo;
  char32_t hi;
};

// Case foldings of the code points lo, lo + stride, ..., hi: each folds to itself plus delta.
// The code points in between that are off the stride have no folding.
struct FoldRun {
  char32_t lo;
  char32_t hi;
  std::int32_t delta;
  std::uint32_t stride;
};

extern const std::span<const Range> kWhiteSpace;    // the White_Space property
extern const std::span<const Range> kLetter;        // general category L
extern const std::span<const Range> kDigit;         // general category Nd
extern const std::span<const Range> kPrint;         // general category L, M, N, P or S, and U+0020
extern const std::span<const FoldRun> kSimpleFold;  // the C and S mappings of CaseFolding.txt

}  // namespace tuk::unicode::tables
