#include "parse/explain_error.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "parse/expected_tokens.hpp"
#include "parse/hints.hpp"
#include "parse/syntax_notes.hpp"
#include "parse/token_window.hpp"

namespace tuk {

namespace {

// What a lexer's message says was left open, for a note at the token's start; empty for others.
std::string_view leftOpen(std::string_view message) {
  if (message.ends_with("Newline before string closed"))
    return "this string is not closed on its line";
  if (message.ends_with("before string closed")) return "this string is never closed";
  if (message.ends_with("before heredoc closed")) return "this heredoc is never closed";
  return {};
}

// The place to fix: the token that the lexer could not read, from its start to where the lexer
// stopped (or its line's end); else the token that did not fit; else, at the end of the text or
// for the grammar's own error, the error's own place.
Error::Place placeToFix(const Error& error, const tukSyntaxError* syntax, const Error* lexed,
                        const TokenWindow& tokens, std::string_view input) {
  const TextPosition start = tokens.found.start;
  if (lexed && start.known()) {
    std::int64_t length = std::max<std::int64_t>(lexed->column - start.column + 1, 1);
    if (lexed->line != start.line) length = std::max<std::int64_t>(restOfLine(input, start), 1);
    return {start.line, start.column, length};
  }
  if (syntax && tokens.found.code > 0) return {start.line, start.column, tokens.found.length};
  return {error.line, error.column, syntax ? 0 : 1};
}

}  // namespace

// When the lexer's own error (an unclosed string, a malformed number) made the parse fail, the
// parse's "syntax error" took its place in the lexer's record; the lexer's message comes back as
// a note at its own position. An unclosed string or heredoc is pointed at where it opens.
// Otherwise a syntax error gets the notes that the parser's view of it gives. Help notes for a
// usual slip come last.
Error explainError(tukLex& lex, const tukParserImpl& parser, std::string_view input) {
  Error error = std::move(*lex.err);
  const std::optional<Error>& cause = lex.superseded();
  const std::optional<tukSyntaxError>& syntax = parser.SyntaxError();
  const TokenWindow tokens =
      tokensAround(input, syntax && syntax->token >= 0 ? syntax->tokensRead : INT64_MAX);
  // The lexer's error, when one ended the tokens: superseded by the parser's, or the error itself
  // when the parser took the end of the tokens for the end of the text. (Another error is the
  // grammar's: a number beyond the double range once its exponent is applied.)
  const Error* lexed = nullptr;
  if (tokens.failed) lexed = !syntax ? &error : cause ? &*cause : nullptr;
  std::optional<ExpectedTokens> expected;
  if (syntax) expected.emplace(input, syntax->token >= 0 ? syntax->tokensRead : 0, syntax->state);

  error.at = placeToFix(error, syntax ? &*syntax : nullptr, lexed, tokens, input);
  if (cause) {
    const std::string_view text = cause->message;
    const std::size_t at = text.find(": ");
    const std::string_view said = at == std::string_view::npos ? text : text.substr(at + 2);
    error.notes.push_back({std::string(said), cause->line, cause->column, false});
  }
  if (const std::string_view open = leftOpen(lexed ? lexed->message : std::string_view());
      !open.empty()) {
    const TextPosition start = parser.LastTokenAt();
    error.notes.push_back({std::string(open), start.line, start.column, false});
  } else if (syntax && !cause) {
    addSyntaxNotes(error, *syntax, *expected, tokens);
  }
  addHints(error,
           {input, tokens, syntax ? &*syntax : nullptr, expected ? &*expected : nullptr, lexed});
  return error;
}

}  // namespace tuk
