#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tuk/export.hpp"

namespace tuk {

// Finds the candidate that a mistyped word most likely meant, for a "did you mean": one equal to
// the word under simple case folding, else the one fewest edits away (code points inserted,
// deleted or replaced, or two neighbours swapped, compared case-folded) when that is at most
// max(n, 3) / 3 edits, n being the word's length in code points. Ties go to the earlier
// candidate. The candidates are folded once, for any number of words. Exported for the schema
// library.
class TUK_API NearestWord {
 public:
  explicit NearestWord(std::span<const std::string_view> candidates);

  // The candidate meant by word, or empty when none is that close.
  std::string_view operator()(std::string_view word);

 private:
  std::size_t distance(const std::u32string& a, const std::u32string& b);

  std::span<const std::string_view> candidates_;
  std::vector<std::u32string> folded_;
  std::u32string word_;
  std::vector<std::size_t> rows_;  // three rows of the distance table
};

}  // namespace tuk
