#include "tuk/parse.hpp"

#include <memory>
#include <mutex>
#include <utility>

#include "engine.hpp"
#include "grammar.hpp"
#include "parse_slot.hpp"
#include "tuk/lexer.hpp"

namespace tuk {

Object* tukResult = nullptr;
std::mutex tukLock;

ParseResult Parse(std::string_view v) {
  const std::lock_guard<std::mutex> hold(tukLock);
  tukResult = nullptr;
  // Nodes, lists and token texts of the tree all live in one arena: handed to the caller with
  // the root on success, and dropped here, with everything a failed parse built, on failure.
  auto arena = std::make_unique<Arena>();
  tukLex lex(v, arena.get());
  tukGrammar grammar(*arena, lex, tukResult);
  tukParse(lex, grammar);
  if (lex.err) return {Root(), std::move(lex.err)};
  return {Root(std::move(arena), tukResult), std::nullopt};
}

}  // namespace tuk
