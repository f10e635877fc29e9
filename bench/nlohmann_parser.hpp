/*
 * Turns JSON text into a tree, handing a parse error back as text, and counts the tree's leaves
 * with an explicit stack instead of recursion.
 */
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "input.hpp"

namespace bench {

// nlohmann::json::parse over the bytes in place.
struct Nlohmann {
  static constexpr const char* kName = "nlohmann";
  static constexpr const char* kFile = "fleet.json";
  static constexpr bool kReuse = false;
  using Doc = nlohmann::json;

  static std::string Parse(Doc& doc, const Input& in) {
    try {
      doc = nlohmann::json::parse(in.data(), in.data() + in.size);
    } catch (const nlohmann::json::exception& e) {
      return e.what();
    }
    return {};
  }

  static std::optional<std::uint64_t> Leaves(const Doc& doc) {
    std::uint64_t n = 0;
    // These point into doc, so it must not change during the walk.
    std::vector<const nlohmann::json*> todo{&doc};
    while (!todo.empty()) {
      const nlohmann::json* v = todo.back();
      todo.pop_back();
      // Objects and arrays add only their children, so an empty one counts nothing: {"a": [1, 2],
      // "b": {}} gives 2.
      if (v->is_structured()) {
        for (const auto& child : *v)
          todo.push_back(&child);  // the values of an object
      } else {
        ++n;
      }
    }
    return n;
  }
};

}  // namespace bench
