#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "parse/engine.hpp"
#include "tuk/arena.hpp"
#include "tuk/object.hpp"
#include "tuk/tokens.hpp"

namespace tuk {

// The actions of the grammar's productions: they build the tree bottom-up in arena, and the two
// productions of the whole text store its root in result. A number whose exponent takes it
// beyond the double range is reported through lex's Error, which fails the parse.
class tukGrammar final : public tukActions {
 public:
  // Token texts that are views of input are copied into arena as they go into the tree.
  tukGrammar(Arena& arena, tukLexer& lex, Object*& result, std::string_view input)
      : arena_(arena), lex_(lex), result_(result), input_(input) {}

  void Reduce(int production, const tukStackEntry* dollar, tukStackEntry& val) override;

 private:
  // A node at `at`, clamped as a node keeps its place.
  Object* node(TextPosition at, ValueType type, std::string_view key = {}, Value value = {});
  std::string_view text(std::string_view s);
  std::string_view key(std::string_view s);
  ObjectList* scratchList();
  ObjectList keep(ObjectList& items);
  Object* entries(TextPosition at, ObjectList& items);
  Object* exponentFloat(TextPosition at);

  Arena& arena_;
  tukLexer& lex_;
  Object*& result_;
  std::string_view input_;
  // The key texts kept lately, by a cheap hash of their bytes: a key found here is not kept
  // again. A configuration repeats a small set of keys, which this finds nearly always; keys
  // that share a slot only cost a copy each, so no choice of keys makes a lookup cost more
  // than one hash and one comparison.
  std::vector<std::string_view> keptKeys_;
  // The entries of a body and the elements of a list are gathered in lists that are dead once
  // the tree keeps their references, so such lists stay off the tree, on the heap: they live
  // here, are reused, and go with the grammar, also when the parse fails half-way.
  std::deque<ObjectList> scratchLists_;
  std::vector<ObjectList*> spareScratchLists_;
  std::string exponent_;  // the text of the exponent just reduced, until its number takes it
  std::string number_;    // a mantissa and exponent on their way to a double
};

}  // namespace tuk
