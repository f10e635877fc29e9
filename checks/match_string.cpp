#include "match_string.hpp"

#include <optional>
#include <string>

#include "std_regex.hpp"

namespace tuk::checks {
namespace {

// The pattern seen last and its compiled form; none when it did not compile. Used only from the
// runner's own thread.
std::string matchPat;
std::optional<std::regex> matchRe;
int compiles = 0;

}  // namespace

runner::MatchResult matchString(std::string_view pat, std::string_view str) {
  if (!matchRe || pat != matchPat) {
    matchPat = pat;
    ++compiles;
    try {
      matchRe.emplace(matchPat);
    } catch (const std::regex_error& e) {
      matchRe.reset();
      return {false, e.what()};
    }
  }
  return {std::regex_search(str.begin(), str.end(), *matchRe), std::nullopt};
}

int matchCompiles() {
  return compiles;
}

}  // namespace tuk::checks
