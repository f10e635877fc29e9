#include "warn/case_keys.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "unicode/unicode.hpp"
#include "unicode/utf8.hpp"
#include "warn/quoted.hpp"
#include "warn/warning.hpp"

namespace tuk::warn {

namespace {

// The key with each code point simply case folded, a byte that is not UTF-8 read as U+FFFD:
// two keys have the same folded form exactly when equalFold finds them equal.
std::string folded(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  while (!key.empty()) {
    const auto [c, len] = utf8::decode(key);
    utf8::append(out, unicode::simpleFold(c));
    key.remove_prefix(len);
  }
  return out;
}

}  // namespace

void checkCaseKeys(const ObjectList& entries, std::vector<Warning>& out) {
  if (entries.size() < 2) return;
  // The first key of each folded form. The heads have distinct keys, so a form found again is
  // another key.
  std::unordered_map<std::string, const Object*> firsts;
  firsts.reserve(entries.size());
  for (const Object* head : entries) {
    if (!head) continue;
    const auto [it, first] = firsts.try_emplace(folded(head->Key), head);
    if (first) continue;
    const Object& earlier = *it->second;
    std::string message = quoted(head->Key);
    message += " differs only in case from ";
    message += quoted(earlier.Key);
    out.push_back(warningWithNote(std::move(message), placeOf(*head),
                                  quoted(earlier.Key) + " is given here", placeOf(earlier)));
  }
}

}  // namespace tuk::warn
