#pragma once

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input.hpp"

namespace bench {

// RapidJSON's Document::Parse with its default flags (no UTF-8 validation, its fast but not
// always exact float conversion), into a Document and its memory pool.
struct RapidJson {
  static constexpr const char* kName = "rapidjson";
  static constexpr const char* kFile = "fleet.json";
  static constexpr bool kReuse = false;
  using Doc = rapidjson::Document;

  static std::string Parse(Doc& doc, const Input& in) {
    doc.Parse(in.data(), in.size);
    if (!doc.HasParseError()) return {};
    return std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at byte " +
           std::to_string(doc.GetErrorOffset());
  }

  static std::optional<std::uint64_t> Leaves(const Doc& doc) {
    std::uint64_t n = 0;
    std::vector<const rapidjson::Value*> todo{&doc};
    while (!todo.empty()) {
      const rapidjson::Value* v = todo.back();
      todo.pop_back();
      if (v->IsObject()) {
        for (const auto& member : v->GetObject())
          todo.push_back(&member.value);
      } else if (v->IsArray()) {
        for (const auto& item : v->GetArray())
          todo.push_back(&item);
      } else {
        ++n;
      }
    }
    return n;
  }
};

}  // namespace bench
