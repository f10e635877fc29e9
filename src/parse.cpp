#include "tuk/parse.hpp"

#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

#include "engine.hpp"
#include "grammar.hpp"
#include "out_of_memory.hpp"
#include "parse_slot.hpp"
#include "tuk/lexer.hpp"

namespace tuk {

Object* tukResult = nullptr;
std::mutex tukLock;

ParseResult Parse(std::string_view v) {
  const std::lock_guard<std::mutex> hold(tukLock);
  tukResult = nullptr;
  try {
    // Nodes, lists and token texts of the tree all live in one arena: handed to the caller
    // with the root on success, and dropped here, with everything a failed parse built, on
    // failure.
    // A tree takes a few times its text's length: the first chunk starts there.
    auto arena = std::make_unique<Arena>(2 * v.size());
    tukLex lex(v, arena.get());
    tukGrammar grammar(*arena, lex, tukResult, v);
    tukParse(lex, grammar);
    if (lex.err) return {Root(), std::move(lex.err)};
    return {Root(std::move(arena), tukResult), std::nullopt};
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a request beyond what any allocation can give
  }
  // Whatever was built went with the arena.
  tukResult = nullptr;
  return outOfMemory();
}

}  // namespace tuk
