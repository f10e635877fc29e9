#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "parse/engine.hpp"
#include "parse/tree_builder.hpp"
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
      : build_(arena, input), lex_(lex), result_(result) {}

  void Reduce(int production, const tukStackEntry* dollar, tukStackEntry& val) override;

 private:
  ObjectList* scratchList();
  ObjectList keep(ObjectList& items);
  Object* entries(TextPosition at, ObjectList& items);
  template <class Mantissa>
  Object* exponentFloat(TextPosition at, Mantissa mantissa, std::int64_t exponent);

  TreeBuilder build_;
  tukLexer& lex_;
  Object*& result_;
  // The entries of a body and the elements of a list are gathered in lists that are dead once
  // the tree keeps their references, so such lists stay off the tree, on the heap: they live
  // here, are reused, and go with the grammar, also when the parse fails half-way.
  std::deque<ObjectList> scratchLists_;
  std::vector<ObjectList*> spareScratchLists_;
};

}  // namespace tuk
