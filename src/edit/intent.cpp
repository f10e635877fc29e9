#include "edit/intent.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <variant>

namespace tuk::edit {

namespace {

bool before(const Object* a, const Object* b) {
  return a->Line < b->Line || (a->Line == b->Line && a->Column < b->Column);
}

// Compares trees pair by pair. A node's value is compared here; what it holds (the entries of a
// body with their chains, the elements of a list) is pushed as pairs to compare, and so is the
// node after it on its chain.
class Comparison {
 public:
  explicit Comparison(const Object* changed = nullptr, const Intent* intent = nullptr)
      : changed_(changed), intent_(intent) {}

  bool same(const Object* a, const Object* b) {
    todo_.emplace_back(a, b);
    return run();
  }

 private:
  // Compares the pairs left to compare.
  bool run() {
    while (!todo_.empty()) {
      const auto [x, y] = todo_.back();
      todo_.pop_back();
      if (!x || !y) {
        if (x != y) return false;
        continue;
      }
      if (std::string_view(x->Key) != std::string_view(y->Key)) return false;
      todo_.emplace_back(x->Next, y->Next);
      if (x == changed_) {
        if (!asked(*y)) return false;
      } else if (!sameValue(*x, *y)) {
        return false;
      }
    }
    return true;
  }

  // Whether two nodes have the same kind and value, pushing what their lists hold.
  bool sameValue(const Object& x, const Object& y) {
    if (x.Type != y.Type || x.Value.index() != y.Value.index()) return false;
    if (const auto* f = std::get_if<double>(&x.Value)) {
      return std::bit_cast<std::uint64_t>(*f) ==
             std::bit_cast<std::uint64_t>(std::get<double>(y.Value));
    }
    if (const auto* list = std::get_if<ObjectList>(&x.Value)) {
      const ObjectList& other = std::get<ObjectList>(y.Value);
      if (list->size() != other.size()) return false;
      for (std::size_t i = 0; i < list->size(); ++i)
        todo_.emplace_back((*list)[i], other[i]);
      return true;
    }
    return x.Value == y.Value;
  }

  // Whether two nodes have the same value, everything in it compared, whatever their keys.
  static bool sameWhole(const Object& x, const Object& y) {
    Comparison inner;
    return inner.sameValue(x, y) && inner.run();
  }

  // Whether y is what the intent asks of the changed node.
  bool asked(const Object& y) {
    switch (intent_->kind) {
      case Intent::Kind::Value:
        return sameValue(*intent_->value, y);
      case Intent::Kind::Body: {
        if (y.Type != ValueTypeObject) return false;
        if (intent_->entries.empty()) return std::holds_alternative<std::monostate>(y.Value);
        const std::vector<const Object*> entries = entriesInTextOrder(y);
        if (entries.size() != intent_->entries.size()) return false;
        for (std::size_t i = 0; i < entries.size(); ++i) {
          const auto& [key, value] = intent_->entries[i];
          if (std::string_view(entries[i]->Key) != key) return false;
          // The entry's value alone: its chain is the body's business, compared above.
          Comparison inner;
          if (!inner.sameValue(*value, *entries[i]) || !inner.run()) return false;
        }
        return true;
      }
      case Intent::Kind::List: {
        const auto* list = std::get_if<ObjectList>(&y.Value);
        if (y.Type != ValueTypeList || !list || list->size() != intent_->elements.size())
          return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
          if (!sameWhole(*intent_->elements[i], *(*list)[i])) return false;
        }
        return true;
      }
    }
    return false;
  }

  const Object* changed_;
  const Intent* intent_;
  std::vector<std::pair<const Object*, const Object*>> todo_;
};

}  // namespace

std::vector<const Object*> entriesInTextOrder(const Object& body) {
  std::vector<const Object*> nodes;
  if (const auto* list = std::get_if<ObjectList>(&body.Value)) {
    for (const Object* head : *list) {
      for (const Object* o = head; o; o = o->Next)
        nodes.push_back(o);
    }
  }
  std::stable_sort(nodes.begin(), nodes.end(), before);
  return nodes;
}

Intent bodyOf(const Object& body) {
  Intent intent;
  intent.kind = Intent::Kind::Body;
  for (const Object* o : entriesInTextOrder(body))
    intent.entries.emplace_back(o->Key, o);
  return intent;
}

Intent listOf(const Object& list) {
  Intent intent;
  intent.kind = Intent::Kind::List;
  if (const auto* items = std::get_if<ObjectList>(&list.Value))
    intent.elements.assign(items->begin(), items->end());
  return intent;
}

bool madeAsAsked(const Object& before, const Object& after, const Object& changed,
                 const Intent& intent) {
  return Comparison(&changed, &intent).same(&before, &after);
}

}  // namespace tuk::edit
