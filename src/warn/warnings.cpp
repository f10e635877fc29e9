#include "tuk/warnings.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "warn/body_warnings.hpp"
#include "warn/token_warnings.hpp"

namespace tuk {

namespace {

bool before(const Warning& a, const Warning& b) {
  return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// Puts warnings in the order of their places, keeping the order of those at one place. Most often
// they are in it already, which one pass tells; otherwise their places are sorted, with their
// indexes, and each warning is moved once.
void putInOrder(std::vector<Warning>& warnings) {
  if (std::is_sorted(warnings.begin(), warnings.end(), before)) return;
  struct Place {
    std::int64_t line;
    std::int64_t column;
    std::size_t index;
    bool operator<(const Place& o) const {
      return line != o.line       ? line < o.line
             : column != o.column ? column < o.column
                                  : index < o.index;
    }
  };
  std::vector<Place> places;
  places.reserve(warnings.size());
  for (std::size_t i = 0; i < warnings.size(); ++i)
    places.push_back({warnings[i].line, warnings[i].column, i});
  std::sort(places.begin(), places.end());
  std::vector<Warning> sorted;
  sorted.reserve(warnings.size());
  for (const Place& p : places)
    sorted.push_back(std::move(warnings[p.index]));
  warnings.swap(sorted);
}

}  // namespace

std::vector<Warning> Warnings(std::string_view text, const Object& root) {
  // The tokens' warnings come in the order of the text, which can be long; the bodies' in the
  // order of a walk of the tree. Each list is put in order, and the two are merged.
  std::vector<Warning> tokens;
  std::vector<Warning> bodies;
  warn::tokenWarnings(text, tokens);
  warn::bodyWarnings(root, bodies);
  putInOrder(tokens);
  putInOrder(bodies);
  if (bodies.empty()) return tokens;
  std::vector<Warning> all;
  all.reserve(tokens.size() + bodies.size());
  std::merge(std::make_move_iterator(tokens.begin()), std::make_move_iterator(tokens.end()),
             std::make_move_iterator(bodies.begin()), std::make_move_iterator(bodies.end()),
             std::back_inserter(all), before);
  return all;
}

}  // namespace tuk
