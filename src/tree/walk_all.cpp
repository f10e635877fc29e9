#include <charconv>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "tree/path_walk.hpp"
#include "tuk/object.hpp"

namespace tuk {

namespace {

// A chain that a key reached, as the numbers after that key see it: how many nodes it has, and
// which places on it a number picks. A number is no pick where the chain holds a list (it is an
// index there) or where one of its blocks has that number as a key.
struct Chain {
  std::size_t length = 0;
  std::vector<bool> picks;

  explicit Chain(const Object& head) {
    bool lists = false;
    for (const Object* o = &head; o; o = o->Next) {
      ++length;
      lists = lists || o->Type == ValueTypeList;
    }
    picks.assign(length, !lists);
    for (const Object* o = &head; o && !lists; o = o->Next) {
      const auto* entries = std::get_if<ObjectList>(&o->Value);
      if (!entries || o->Type != ValueTypeObject) continue;
      for (const Object* e : *entries) {
        if (!e) continue;
        // A key that a number is written as: decimal digits, with no leading 0 but in "0".
        const std::string_view key = e->Key;
        std::size_t at = 0;
        const auto [stop, error] = std::from_chars(key.data(), key.data() + key.size(), at);
        if (error == std::errc{} && stop == key.data() + key.size() &&
            (key.size() == 1 || key.front() != '0') && at < length)
          picks[at] = false;
      }
    }
  }
};

// Tells, for the nodes of the last level of a walk, the numbers that name each one alone. The
// chains are read once each, however many of the nodes go through them.
class Namer {
 public:
  explicit Namer(const std::vector<Reached>& reached) : reached_(reached) {}

  // The way to the node at place `via` of the chain of reached node r, which is on level `level`
  // (after that many steps), up to the start.
  void name(PathMatch& match, std::size_t r, std::size_t level, std::size_t via) {
    for (;;) {
      through(match, r, level, via);
      if (level == 0) return;
      const Reached* node = &reached_[r];
      --level;
      if (node->way == Way::kPick) {
        // The path's own number picked it out of the chain of the key before: the way goes on
        // from the node that led to that key (a key comes after the start, so there is one).
        node = &reached_[node->parent];
        --level;
      }
      r = node->parent;
      via = node->via;
    }
  }

 private:
  // The way goes through the node at place via of the chain of reached node r.
  void through(PathMatch& match, std::size_t r, std::size_t level, std::size_t via) {
    const Reached& node = reached_[r];
    if (node.alone()) return;
    const Chain& chain = chainOf(r);
    if (chain.length < 2) return;
    if (node.way == Way::kStart) {
      match.named = false;
      return;
    }
    match.picks[level - 1] = via;
    match.named = match.named && chain.picks[via];
  }

  const Chain& chainOf(std::size_t r) {
    auto it = chains_.find(r);
    if (it == chains_.end()) it = chains_.emplace(r, Chain(*reached_[r].node)).first;
    return it->second;
  }

  const std::vector<Reached>& reached_;
  std::unordered_map<std::size_t, Chain> chains_;
};

}  // namespace

std::vector<PathMatch> Object::WalkAll(std::span<const std::string_view> path) const {
  PathWalk walk(*this, false, true);
  for (const std::string_view step : path) {
    if (!walk.down(step)) return {};
  }
  const std::vector<Reached>& reached = walk.reached();
  Namer namer(reached);
  std::vector<PathMatch> matches;
  const std::size_t first = reached.size() - walk.level().size();
  for (std::size_t r = first; r < reached.size(); ++r) {
    const Reached& end = reached[r];
    std::size_t via = 0;
    for (const Object* o = end.node; o; o = end.alone() ? nullptr : o->Next, ++via) {
      PathMatch& match = matches.emplace_back();
      match.node = o;
      match.picks.resize(path.size());
      namer.name(match, r, path.size(), via);
    }
  }
  return matches;
}

}  // namespace tuk
