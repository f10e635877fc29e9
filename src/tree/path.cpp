/*
 * Follows a path down the tree with a PathWalk made for each call, one step per path entry, and
 * answers with the first node of the last level. At and Require step by key alone, while Walk also
 * takes numbers as list indexes or picks from a chain. A step that fails leaves the level as it
 * was, so Require can still say where it looked.
 */
#include <span>
#include <string>
#include <string_view>

#include "tree/access_error.hpp"
#include "tree/path_walk.hpp"
#include "tuk/format.hpp"
#include "tuk/object.hpp"

namespace tuk {

namespace {

void appendPath(std::string& out, std::span<const std::string_view> keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) out += " > ";
    AppendQuoted(out, keys[i]);
  }
}

}  // namespace

const Object* Object::At(std::span<const std::string_view> path, bool insensitive) const {
  PathWalk walk(*this, insensitive, false);
  for (const std::string_view key : path) {
    if (!walk.down(key)) return nullptr;
  }
  // An empty path takes no step, so this is the node that At was called on.
  return walk.level().front().node;
}

PathEnd Object::Walk(std::span<const std::string_view> path, bool insensitive) const {
  PathWalk walk(*this, insensitive, true);
  for (std::size_t i = 0; i < path.size(); ++i) {
    // i is both the number of steps that succeeded and the index of the one that failed.
    if (!walk.down(path[i])) return {nullptr, i, false};
  }
  const Reached& end = walk.level().front();
  return {end.node, path.size(), end.alone()};
}

Checked<const Object*> Object::Require(std::span<const std::string_view> path,
                                       bool insensitive) const {
  PathWalk walk(*this, insensitive, false);
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (walk.down(path[i])) continue;
    // Where the key was looked for: the first node of the level, and its kind when no node of
    // the level is an object.
    const Object& parent = *walk.level().front().node;
    std::string error = placeOf(parent);
    if (i == 0) {
      if (Key.empty()) {
        error += "the top level";
      } else {
        AppendQuoted(error, Key);
      }
    } else {
      // Only the keys already found are listed: when the third of a, b, c fails, i is 2 and a and
      // b are joined.
      appendPath(error, path.first(i));
    }
    bool anObject = false;
    for (const Reached& r : walk.level())
      anObject = anObject || r.node->Type == ValueTypeObject;
    if (anObject) {
      error += " has no key ";
    } else {
      error += " is ";
      error += kindWords(parent.Type);
      error += ", not an object with key ";
    }
    AppendQuoted(error, path[i]);
    return Checked<const Object*>::Failure(std::move(error));
  }
  return walk.level().front().node;
}

}  // namespace tuk
