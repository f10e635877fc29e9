#pragma once

#include <tuk/lexer.hpp>
#include <tuk/parse.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "input.hpp"

namespace bench {

// tuk::Parse: the whole tree.
struct TukParse {
  static constexpr const char* kName = "tuk";
  static constexpr const char* kFile = "fleet.tuk";
  static constexpr bool kReuse = false;
  using Doc = tuk::ParseResult;

  static std::string Parse(Doc& doc, const Input& in) {
    doc = tuk::Parse(in.text());
    return doc.err ? doc.err->message : std::string();
  }

  static std::optional<std::uint64_t> Leaves(const Doc& doc) {
    std::uint64_t n = 0;
    std::vector<const tuk::Object*> todo{doc.root.get()};
    while (!todo.empty()) {
      const tuk::Object* o = todo.back();
      todo.pop_back();
      if (o->Next) todo.push_back(o->Next);  // the rest of a same-key chain
      if (const auto* list = std::get_if<tuk::ObjectList>(&o->Value))
        todo.insert(todo.end(), list->begin(), list->end());
      else if (o->Type != tuk::ValueTypeObject)
        ++n;
    }
    return n;
  }
};

// The lexer alone, over the same text, until it returns 0: the share of a parse that reading
// tokens takes. It builds no tree; its Doc keeps the token texts.
struct TukLex {
  static constexpr const char* kName = "tuk-lex";
  static constexpr const char* kFile = "fleet.tuk";
  static constexpr bool kReuse = false;
  struct Doc {
    std::optional<tuk::tukLex> lex;
  };

  static std::string Parse(Doc& doc, const Input& in) {
    tuk::tukLex& lex = doc.lex.emplace(in.text());
    tuk::tukSymType value;
    while (lex.Lex(&value) != 0) {
    }
    return lex.err ? lex.err->message : std::string();
  }

  static std::optional<std::uint64_t> Leaves(const Doc&) { return std::nullopt; }
};

}  // namespace bench
