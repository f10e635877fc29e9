#include "tuk/parse.hpp"

#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

#include "parse/direct_parser.hpp"
#include "parse/engine.hpp"
#include "parse/grammar.hpp"
#include "parse/out_of_memory.hpp"
#include "parse/slot.hpp"
#include "parse/syntax_notes.hpp"
#include "parse/table_parse.hpp"
#include "parse/tree_builder.hpp"
#include "tuk/lexer.hpp"

namespace tuk {

Object* tukResult = nullptr;
std::mutex tukLock;

namespace {

// What a lexer's message says was left open, for a note at the token's start; empty for others.
std::string_view leftOpen(std::string_view message) {
  if (message.ends_with("Newline before string closed"))
    return "this string is not closed on its line";
  if (message.ends_with("before string closed")) return "this string is never closed";
  if (message.ends_with("before heredoc closed")) return "this heredoc is never closed";
  return {};
}

// The error that ended a parse, with the notes that explain it. When the lexer's own error (an
// unclosed string, a malformed number) made the parse fail, the parse's "syntax error" took its
// place in the lexer's record; the lexer's message comes back as a note at its own position. An
// unclosed string or heredoc is pointed at where it opens. Otherwise a syntax error gets the
// notes that the parser's view of it gives.
Error explained(tukLex& lex, const tukParserImpl& parser, std::string_view input) {
  Error error = std::move(*lex.err);
  const std::optional<Error>& cause = lex.superseded();
  if (cause) {
    const std::string_view text = cause->message;
    const std::size_t at = text.find(": ");
    const std::string_view said = at == std::string_view::npos ? text : text.substr(at + 2);
    error.notes.push_back({std::string(said), cause->line, cause->column});
  }
  if (const std::string_view open = leftOpen(cause ? cause->message : error.message);
      !open.empty()) {
    const TextPosition start = parser.LastTokenAt();
    error.notes.push_back({std::string(open), start.line, start.column});
  } else if (const auto& syntax = parser.SyntaxError(); syntax && !cause) {
    addSyntaxNotes(error, *syntax, input);
  }
  return error;
}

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
  if (lex.err) return {Root(), explained(lex, parser, v)};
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
