#include <charconv>
#include <cstdint>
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

// A step read as an index into a list: a decimal integer, 0 the first element, or after a '-'
// counting from the end, -1 the last. A step that reads as no integer names no element.
class ListIndex {
 public:
  ListIndex() = default;
  explicit ListIndex(std::string_view step) {
    const char* end = step.data() + step.size();
    const auto [stop, error] = std::from_chars(step.data(), end, at_);
    valid_ = error == std::errc{} && stop == end;
    fromEnd_ = valid_ && step.front() == '-';
  }

  // The element of list that it names, or null.
  const Object* in(const ObjectList& list) const {
    if (!valid_) return nullptr;
    const auto n = static_cast<std::int64_t>(list.size());
    const std::int64_t i = fromEnd_ ? at_ + n : at_;
    return i >= 0 && i < n ? list[static_cast<std::size_t>(i)] : nullptr;
  }

 private:
  std::int64_t at_ = 0;
  bool valid_ = false;
  bool fromEnd_ = false;
};

// The nodes that a path leads to, level by level. A key given several times in a body, or a
// block given several times, is followed into every one of its nodes, in document order, so
// that the first node the whole path reaches is the first in the text. Each level looks at
// every entry of the bodies that the level before reached once. With indexes, a step also
// leads from each list of the level to its element at that index.
class PathWalk {
 public:
  PathWalk(const Object& from, bool insensitive, bool indexes)
      : level_{&from}, insensitive_(insensitive), indexes_(indexes) {}

  // Moves one step down; false when no node of the level has it, which leaves the level as it
  // was.
  bool down(std::string_view step) {
    next_.clear();
    const ListIndex index = indexes_ ? ListIndex(step) : ListIndex();
    for (const Object* node : level_) {
      for (const Object* o = node; o; o = o->Next) {
        const auto* items = std::get_if<ObjectList>(&o->Value);
        if (!items) continue;
        if (o->Type == ValueTypeObject) {
          for (const Object* e : *items) {
            if (e && (e->Key == step || (insensitive_ && unicode::equalFold(e->Key, step))))
              next_.push_back(e);
          }
        } else if (o->Type == ValueTypeList) {
          if (const Object* e = index.in(*items)) next_.push_back(e);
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
  bool indexes_;
};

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
  return walk.level().front();
}

PathEnd Object::Walk(std::span<const std::string_view> path, bool insensitive) const {
  PathWalk walk(*this, insensitive, true);
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (!walk.down(path[i])) return {nullptr, i};
  }
  return {walk.level().front(), path.size()};
}

Checked<const Object*> Object::Require(std::span<const std::string_view> path,
                                       bool insensitive) const {
  PathWalk walk(*this, insensitive, false);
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
