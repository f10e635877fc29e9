#include "edit_target.hpp"

#include <algorithm>
#include <vector>

#include "tuk/format.hpp"

namespace tuk::cli {

std::string pathText(std::span<const std::string_view> steps) {
  std::string out;
  for (const std::string_view step : steps) {
    if (!out.empty()) out += " > ";
    AppendQuoted(out, step);
  }
  return out;
}

namespace {

// The step after which the names of the matches differ by one number alone, 0 for the first
// match and up by one (the nodes of one key, or the blocks of one key that each hold what the
// rest of the KEYs name); nothing when they differ otherwise.
std::optional<std::size_t> oneNumber(const std::vector<PathMatch>& matches) {
  std::optional<std::size_t> step;
  const auto given = [](const std::optional<std::size_t>& pick) { return pick.has_value(); };
  for (std::size_t m = 0; m < matches.size(); ++m) {
    const auto& picks = matches[m].picks;
    const auto pick = std::ranges::find_if(picks, given);
    if (pick == picks.end() || **pick != m ||
        std::find_if(pick + 1, picks.end(), given) != picks.end())
      return std::nullopt;
    const auto at = std::size_t(pick - picks.begin());
    if (step && *step != at) return std::nullopt;
    step = at;
  }
  return step;
}

}  // namespace

std::optional<std::string> severalNamed(const Object& root, std::span<const std::string_view> keys,
                                        std::span<const std::string_view> rest) {
  const std::vector<PathMatch> matches = root.WalkAll(keys);
  if (matches.size() < 2) return std::nullopt;
  const std::optional<std::size_t> step = oneNumber(matches);
  std::string why;
  if (step == keys.size() - 1) {
    why = Quote(keys.back()) + " is given " + std::to_string(matches.size()) + " times";
  } else {
    why = pathText(keys) + " is found in " + std::to_string(matches.size()) + " places";
  }
  if (!std::ranges::all_of(matches, &PathMatch::named)) {
    why += ", and no KEYs name one alone: a number after the key there is an index or a key";
    return why;
  }
  const auto appendName = [&](const PathMatch& match) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i > 0) why += " > ";
      AppendQuoted(why, keys[i]);
      if (const auto pick = match.picks[i]) why += ' ' + std::to_string(*pick);
    }
    for (const std::string_view step : rest) {
      why += " > ";
      AppendQuoted(why, step);
    }
  };
  why += ": name one, ";
  // Names numbered 0 up at one step: a range tells them as well as a list of them all.
  if (step && matches.size() > 3) {
    why += "from ";
    appendName(matches.front());
    why += " to ";
    appendName(matches.back());
    return why;
  }
  for (std::size_t m = 0; m < matches.size(); ++m) {
    if (m > 0) why += m + 1 == matches.size() ? " or " : ", ";
    appendName(matches[m]);
  }
  return why;
}

}  // namespace tuk::cli
