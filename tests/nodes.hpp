#pragma once

#include <deque>
#include <string_view>
#include <utility>

#include "tuk/object.hpp"

namespace tuk::test {

// Nodes built by hand, alive as long as the store.
struct Nodes {
  std::deque<Object> store;

  Object* make(std::string_view key, ValueType type, tuk::Value value = {},
               Object* next = nullptr) {
    // Member by member: g++ 12 at -O2 warns falsely about an aggregate with a moved variant.
    Object& o = store.emplace_back();
    o.Key = key;
    o.Type = type;
    o.Value = std::move(value);
    o.Next = next;
    return &o;
  }
};

}  // namespace tuk::test
