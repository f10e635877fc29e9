#include "tree/path_walk.hpp"

#include <charconv>
#include <variant>

#include "unicode/unicode.hpp"

namespace tuk {

StepIndex::StepIndex(std::string_view step) {
  const char* end = step.data() + step.size();
  const auto [stop, error] = std::from_chars(step.data(), end, at_);
  valid_ = error == std::errc{} && stop == end;
  fromEnd_ = valid_ && step.front() == '-';
}

std::size_t StepIndex::at(std::size_t n) const {
  if (!valid_) return n;
  const auto count = static_cast<std::int64_t>(n);
  const std::int64_t i = fromEnd_ ? at_ + count : at_;
  return i >= 0 && i < count ? static_cast<std::size_t>(i) : n;
}

const Object* StepIndex::in(const ObjectList& list) const {
  const std::size_t i = at(list.size());
  return i < list.size() ? list[i] : nullptr;
}

std::pair<const Object*, std::size_t> StepIndex::pick(const Object& head) const {
  if (!valid_) return {nullptr, 0};
  std::size_t n = 0;
  for (const Object* o = &head; o; o = o->Next)
    ++n;
  const std::size_t i = at(n);
  if (i == n || n < 2) return {nullptr, 0};
  const Object* o = &head;
  for (std::size_t k = 0; k < i; ++k)
    o = o->Next;
  return {o, i};
}

bool PathWalk::down(std::string_view step) {
  const std::size_t begin = levelStart_;
  const std::size_t end = reached_.size();
  const StepIndex index = indexes_ ? StepIndex(step) : StepIndex();
  bool lists = false;
  for (std::size_t i = begin; i < end; ++i) {
    const Reached from = reached_[i];  // a copy: the pushes below may move the vector
    std::size_t via = 0;
    for (const Object* o = from.node; o; o = from.alone() ? nullptr : o->Next, ++via) {
      lists = lists || o->Type == ValueTypeList;
      const auto* items = std::get_if<ObjectList>(&o->Value);
      if (!items) continue;
      if (o->Type == ValueTypeObject) {
        for (const Object* e : *items) {
          if (e && (e->Key == step || (insensitive_ && unicode::equalFold(e->Key, step))))
            reached_.push_back({e, i, via, Way::kKey});
        }
      } else if (o->Type == ValueTypeList) {
        if (const Object* e = index.in(*items)) reached_.push_back({e, i, via, Way::kElement});
      }
    }
  }
  // A number that is no key and no index here picks one node of each key's chain. Where the
  // level holds a list a number stays an index, found or not, so that removing elements one at
  // a time never comes to take the list itself.
  if (reached_.size() == end && index.valid() && !lists) {
    for (std::size_t i = begin; i < end; ++i) {
      if (reached_[i].way != Way::kKey) continue;
      if (const auto [node, via] = index.pick(*reached_[i].node); node)
        reached_.push_back({node, i, via, Way::kPick});
    }
  }
  if (reached_.size() == end) return false;
  levelStart_ = end;
  return true;
}

}  // namespace tuk
