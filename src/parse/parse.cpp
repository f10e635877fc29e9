#include "tuk/parse.hpp"

#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

#include "parse/direct_parser.hpp"
#include "parse/engine.hpp"
#include "parse/explain_error.hpp"
#include "parse/grammar.hpp"
#include "parse/out_of_memory.hpp"
#include "parse/slot.hpp"
#include "parse/table_parse.hpp"
#include "parse/tree_builder.hpp"
#include "tuk/lexer.hpp"

namespace tuk {

Object* tukResult = nullptr;
std::mutex tukLock;

namespace {

// The table engine's parse of v, for a caller that holds tukLock.
ParseResult parseWithTables(std::string_view v) {
  // Nodes, lists and token texts of the tree all live in one arena: handed to the caller with
  // the root on success, and dropped here, with everything a failed parse built, on failure.
  // A tree takes a few times its text's length: the first chunk starts there.
  auto arena = std::make_unique<Arena>(2 * v.size());
  tukLex lex(v, arena.get());
  tukGrammar grammar(*arena, lex, tukResult, v);
  tukParserImpl parser = tukNewParser(grammar);
  parser.Parse(lex);
  if (lex.err) return {Root(), explainError(lex, parser, v)};
  return {Root(std::move(arena), tukResult), std::nullopt};
}

// Runs parse, which may throw, and turns running out of memory into its error.
template <class Parser>
ParseResult guarded(Parser parse) {
  try {
    return parse();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a request beyond what any allocation can give
  }
  // Whatever was built went with the arena.
  tukResult = nullptr;
  return outOfMemory();
}

}  // namespace

ParseResult Parse(std::string_view v) {
  const std::lock_guard<std::mutex> hold(tukLock);
  tukResult = nullptr;
  return guarded([v]() -> ParseResult {
    // Most texts are taken by the direct parser; the tables judge the rest, errors and all.
    {
      auto arena = std::make_unique<Arena>(2 * v.size());
      tukLex lex(v, arena.get());
      TreeBuilder build(*arena, v);
      Object* root = directParse(lex, build);
      if (root && !lex.err) {
        tukResult = root;
        return {Root(std::move(arena), root), std::nullopt};
      }
    }
    return parseWithTables(v);
  });
}

ParseResult ParseWithTables(std::string_view v) {
  const std::lock_guard<std::mutex> hold(tukLock);
  tukResult = nullptr;
  return guarded([v] { return parseWithTables(v); });
}

}  // namespace tuk
