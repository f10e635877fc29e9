#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input.hpp"

namespace bench {

// simdjson's DOM parser. Its tree lives in the parser object's buffers, so Doc is the parser:
// a first parse makes a new one; the warm loop reuses one, as simdjson advises, and so frees
// nothing between parses.
struct SimdJson {
  static constexpr const char* kName = "simdjson";
  static constexpr const char* kFile = "fleet.json";
  static constexpr bool kReuse = true;
  struct Doc {
    Doc() {}  // the parser's default constructor is explicit
    simdjson::dom::parser parser;
    simdjson::dom::element root;
  };
  static_assert(simdjson::SIMDJSON_PADDING <= Input::kPadding);

  static std::string Parse(Doc& doc, const Input& in) {
    const auto error =
        doc.parser
            .parse(simdjson::padded_string_view(in.data(), in.size, in.size + Input::kPadding))
            .get(doc.root);
    return error ? simdjson::error_message(error) : std::string();
  }

  static std::optional<std::uint64_t> Leaves(const Doc& doc) {
    std::uint64_t n = 0;
    std::vector<simdjson::dom::element> todo{doc.root};
    while (!todo.empty()) {
      const simdjson::dom::element v = todo.back();
      todo.pop_back();
      if (v.is_object()) {
        for (const auto field : simdjson::dom::object(v))
          todo.push_back(field.value);
      } else if (v.is_array()) {
        for (const auto item : simdjson::dom::array(v))
          todo.push_back(item);
      } else {
        ++n;
      }
    }
    return n;
  }
};

}  // namespace bench
