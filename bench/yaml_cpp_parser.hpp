#pragma once

#include <yaml-cpp/yaml.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input.hpp"

namespace bench {

// yaml-cpp's YAML::Load, into a YAML::Node. Every way into yaml-cpp reads from a stream, so it
// copies the text into one first; that copy is part of its parse.
struct YamlCpp {
  static constexpr const char* kName = "yaml-cpp";
  static constexpr const char* kFile = "fleet.yaml";
  static constexpr bool kReuse = false;
  using Doc = std::optional<YAML::Node>;

  static std::string Parse(Doc& doc, const Input& in) {
    try {
      doc.emplace(YAML::Load(in.data()));  // the input ends in a NUL
    } catch (const YAML::Exception& e) {
      return e.what();
    }
    return {};
  }

  static std::optional<std::uint64_t> Leaves(const Doc& doc) {
    std::uint64_t n = 0;
    std::vector<YAML::Node> todo{*doc};
    while (!todo.empty()) {
      const YAML::Node v = todo.back();
      todo.pop_back();
      if (v.IsMap()) {
        for (const auto& entry : v)
          todo.push_back(entry.second);
      } else if (v.IsSequence()) {
        for (const auto& item : v)
          todo.push_back(item);
      } else {
        ++n;
      }
    }
    return n;
  }
};

}  // namespace bench
