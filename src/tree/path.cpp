#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tree/access_error.hpp"
#include "tuk/format.hpp"
#include "tuk/object.hpp"
#include "unicode/unicode.hpp"

namespace tuk {

namespace {

// The nodes that a path leads to, level by level. A key given several times in a body, or a
// block given several times, is followed into every one of its nodes, in document order, so
// that the first node the whole path reaches is the first in the text. Each level looks at
// every entry of the bodies that the level before reached once.
class PathWalk {
 public:
  PathWalk(const Object& from, bool insensitive) : level_{&from}, insensitive_(insensitive) {}

  // Moves one key down; false when no node of the level has it, which leaves the level as it
  // was.
  bool down(std::string_view key) {
    next_.clear();
    for (const Object* node : level_) {
      for (const Object* o = node; o; o = o->Next) {
        const auto* entries = std::get_if<ObjectList>(&o->Value);
        if (o->Type != ValueTypeObject || !entries) continue;
        for (const Object* e : *entries) {
          if (e && (e->Key == key || (insensitive_ && unicode::equalFold(e->Key, key))))
            next_.push_back(e);
        }
      }
    }
    if (next_.empty()) return false;
    level_.swap(next_);
    return true;
  }

  const std::vector<const Object*>& level() const { return level_; }

 private:
  std::vector<const Object*> level_;
  std::vector<const Object*> next_;
  bool insensitive_;
};

void appendPath(std::string& out, std::span<const std::string_view> keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) out += " > ";
    AppendQuoted(out, keys[i]);
  }
}

}  // namespace

const Object* Object::At(std::span<const std::string_view> path, bool insensitive) const {
  PathWalk walk(*this, insensitive);
  for (const std::string_view key : path) {
    if (!walk.down(key)) return nullptr;
  }
  return walk.level().front();
}

Checked<const Object*> Object::Require(std::span<const std::string_view> path,
                                       bool insensitive) const {
  PathWalk walk(*this, insensitive);
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (walk.down(path[i])) continue;
    // Where the key was looked for: the first node of the level, and its kind when no node of
    // the level is an object.
    const Object& parent = *walk.level().front();
    std::string error = placeOf(parent);
    if (i == 0) {
      if (Key.empty()) {
        error += "the top level";
      } else {
        AppendQuoted(error, Key);
      }
    } else {
      appendPath(error, path.first(i));
    }
    bool anObject = false;
    for (const Object* node : walk.level())
      anObject = anObject || node->Type == ValueTypeObject;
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
  return walk.level().front();
}

}  // namespace tuk
