/*
 * Answers for code points by binary search in sorted range tables, and compares strings by folding
 * both sides one code point at a time. The search looks at lower bounds only, so its callers check
 * the upper end themselves.
 */
#include "unicode/unicode.hpp"

#include <algorithm>
#include <cstdint>
#include <span>

#include "unicode/tables.hpp"
#include "unicode/utf8.hpp"

namespace tuk::unicode {

namespace {

// The entry of a table sorted by lo that may hold c: the last one with lo <= c, or null.
template <class Entry>
const Entry* candidate(std::span<const Entry> table, char32_t c) {
  // This finds the first entry that starts after c, so the one before it is the candidate.
  const auto it = std::upper_bound(table.begin(), table.end(), c,
                                   [](char32_t v, const Entry& e) { return v < e.lo; });
  return it == table.begin() ? nullptr : &*(it - 1);
}

bool inRanges(std::span<const tables::Range> ranges, char32_t c) {
  const tables::Range* r = candidate(ranges, c);
  return r && c <= r->hi;
}

}  // namespace

bool isWhiteSpaceSlow(char32_t c) {
  return inRanges(tables::kWhiteSpace, c);
}

bool isLetterSlow(char32_t c) {
  return inRanges(tables::kLetter, c);
}

bool isDigitSlow(char32_t c) {
  return inRanges(tables::kDigit, c);
}

bool isPrintSlow(char32_t c) {
  return inRanges(tables::kPrint, c);
}

char32_t simpleFoldSlow(char32_t c) {
  const tables::FoldRun* r = candidate(tables::kSimpleFold, c);
  // In a run from 0x100 with stride 2, 0x102 folds but 0x101 comes back unchanged.
  if (!r || c > r->hi || (c - r->lo) % r->stride != 0) return c;
  return char32_t(std::int32_t(c) + r->delta);
}

bool equalFold(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    const utf8::Decoded x = utf8::decode(a);
    const utf8::Decoded y = utf8::decode(b);
    if (simpleFold(x.cp) != simpleFold(y.cp)) return false;
    // Each side moves by its own length, as equal folds may differ in bytes: the Kelvin sign takes
    // three, k one.
    a.remove_prefix(x.len);
    b.remove_prefix(y.len);
  }
  return a.empty() && b.empty();
}

}  // namespace tuk::unicode
