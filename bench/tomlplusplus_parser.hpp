/*
 * Parses TOML text into an optional table, handing a parse error back as text, and counts the
 * leaves by walking the table with a stack.
 */
#pragma once

#include <toml++/toml.h>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "input.hpp"

namespace bench {

// toml++'s toml::parse over the bytes in place, into a toml::table.
struct TomlPlusPlus {
  static constexpr const char* kName = "toml++";
  static constexpr const char* kFile = "fleet.toml";
  static constexpr bool kReuse = false;
  using Doc = std::optional<toml::table>;

  static std::string Parse(Doc& doc, const Input& in) {
    try {
      // The argument is evaluated first, so when toml::parse throws, a new Doc stays empty.
      doc.emplace(toml::parse(in.text()));
    } catch (const toml::parse_error& e) {
      std::ostringstream out;
      out << e;
      return out.str();
    }
    return {};
  }

  static std::optional<std::uint64_t> Leaves(const Doc& doc) {
    std::uint64_t n = 0;
    // Dereferences the optional, so a Parse that returned "" must come first.
    std::vector<const toml::node*> todo{&*doc};
    while (!todo.empty()) {
      const toml::node* v = todo.back();
      todo.pop_back();
      // as_table and as_array give null for a node of another kind, so a date, like a number or
      // string, falls through to the count.
      if (const toml::table* table = v->as_table()) {
        for (const auto& [key, child] : *table)
          todo.push_back(&child);
      } else if (const toml::array* array = v->as_array()) {
        for (const toml::node& child : *array)
          todo.push_back(&child);
      } else {
        ++n;
      }
    }
    return n;
  }
};

}  // namespace bench
