#pragma once

#include <cstring>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tuk/object.hpp"

namespace tuk::test {

// Whether two trees are the same node for node: keys, kinds, values (floats bit for bit, so that
// -0.0 differs from 0.0), positions, chains, and a list's value from no value. Walks with a stack
// of its own, so a deep tree takes no deep recursion.
inline bool sameTree(const Object* a, const Object* b) {
  std::vector<std::pair<const Object*, const Object*>> todo{{a, b}};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (!x || !y) {
      if (x != y) return false;
      continue;
    }
    if (std::string_view(x->Key) != std::string_view(y->Key) || x->Type != y->Type ||
        x->Pos() != y->Pos() || x->Value.index() != y->Value.index()) {
      return false;
    }
    if (const auto* d = std::get_if<double>(&x->Value)) {
      if (std::memcmp(d, &std::get<double>(y->Value), sizeof *d) != 0) return false;
    } else if (const auto* list = std::get_if<ObjectList>(&x->Value)) {
      const ObjectList& other = std::get<ObjectList>(y->Value);
      if (list->size() != other.size()) return false;
      for (std::size_t i = 0; i < list->size(); ++i)
        todo.emplace_back((*list)[i], other[i]);
    } else if (x->Value != y->Value) {
      return false;
    }
    todo.emplace_back(x->Next, y->Next);
  }
  return true;
}

}  // namespace tuk::test
