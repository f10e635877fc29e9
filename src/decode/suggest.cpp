#include "decode/suggest.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "unicode/unicode.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

void fold(std::string_view s, std::u32string& out) {
  out.clear();
  while (!s.empty()) {
    const auto [c, len] = utf8::decode(s);
    out.push_back(unicode::simpleFold(c));
    s.remove_prefix(len);
  }
}

}  // namespace

NearestWord::NearestWord(std::span<const std::string_view> candidates)
    : candidates_(candidates), folded_(candidates.size()) {
  for (std::size_t i = 0; i < candidates.size(); ++i)
    fold(candidates[i], folded_[i]);
}

std::string_view NearestWord::operator()(std::string_view word) {
  fold(word, word_);
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    if (folded_[i] == word_) return candidates_[i];
  }
  const std::size_t limit = std::max<std::size_t>(word_.size(), 3) / 3;
  std::string_view best;
  std::size_t bestDistance = limit + 1;
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const std::u32string& c = folded_[i];
    // The lengths alone rule out most candidates, and a long word without a table.
    const std::size_t gap =
        c.size() > word_.size() ? c.size() - word_.size() : word_.size() - c.size();
    if (gap >= bestDistance) continue;
    if (const std::size_t d = distance(word_, c); d < bestDistance) {
      best = candidates_[i];
      bestDistance = d;
    }
  }
  return best;
}

// The edit distance of a and b, where swapping two neighbours is one edit ("prot" is one from
// "port"), as often mistyped. Three rows of the table at a time.
std::size_t NearestWord::distance(const std::u32string& a, const std::u32string& b) {
  const std::size_t width = b.size() + 1;
  rows_.assign(3 * width, 0);
  std::size_t* before = rows_.data();
  std::size_t* previous = before + width;
  std::size_t* row = previous + width;
  for (std::size_t j = 0; j < width; ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::swap(before, previous);
    std::swap(previous, row);
    row[0] = i;
    for (std::size_t j = 1; j < width; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
  }
  return row[width - 1];
}

}  // namespace tuk
