#include "parse/syntax_notes.hpp"

#include <array>
#include <string>
#include <string_view>

#include "text/quoted_token.hpp"
#include "tuk/tokens.hpp"

namespace tuk {

namespace {

// What a person calls a token, by internal number; empty for the engine's own tokens, which no
// state accepts.
std::string_view words(int token) {
  switch (token) {
    case kEndToken:
      return "the end of the text";
    case internalToken(BOOL):
      return "a boolean";
    case internalToken(FLOAT):
    case internalToken(NUMBER):
      return "a number";
    case internalToken(COMMA):
    case internalToken(COMMAEND):
      return "\",\"";
    case internalToken(IDENTIFIER):
      return "a key";
    case internalToken(EQUAL):
      return "\"=\"";
    case internalToken(STRING):
      return "a string";
    case internalToken(MINUS):
      return "\"-\"";
    case internalToken(LEFTBRACE):
      return "\"{\"";
    case internalToken(RIGHTBRACE):
      return "\"}\"";
    case internalToken(LEFTBRACKET):
      return "\"[\"";
    case internalToken(RIGHTBRACKET):
      return "\"]\"";
    case internalToken(PERIOD):
      return "\".\"";
    case internalToken(EPLUS):
    case internalToken(EMINUS):
      return "an exponent";
    case internalToken(NULL_):
      return "null";
    default:
      return "";
  }
}

// The order in which expected tokens are named: what completes the entry at hand first, what
// ends a body or the text last. An exponent, which only a number's digits can be followed by, is
// taken as a part of the number and not named.
constexpr std::array kNamingOrder = {
    internalToken(EQUAL),       internalToken(LEFTBRACE),
    internalToken(LEFTBRACKET), internalToken(IDENTIFIER),
    internalToken(STRING),      internalToken(NUMBER),
    internalToken(FLOAT),       internalToken(MINUS),
    internalToken(BOOL),        internalToken(NULL_),
    internalToken(COMMA),       internalToken(COMMAEND),
    internalToken(PERIOD),      internalToken(RIGHTBRACKET),
    internalToken(RIGHTBRACE),  kEndToken,
};

// "expected A, B or C; found D": the tokens that the parser could have taken where it read the
// lookahead, each kind named once, and the lookahead (an identifier by its text, cut as messages
// cut a long token).
// Where only an integer fits (after an exponent), a number is named as one.
std::string expectation(const tukSyntaxError& syntax, const ExpectedTokens& expected) {
  const bool integerOnly = !expected.accepts(internalToken(FLOAT));
  std::string names[kNamingOrder.size()];
  std::size_t n = 0;
  for (const int token : kNamingOrder) {
    if (!expected.accepts(token)) continue;
    const std::string_view name =
        token == internalToken(NUMBER) && integerOnly ? "an integer" : words(token);
    bool named = name.empty();
    for (std::size_t i = 0; i < n && !named; ++i)
      named = names[i] == name;
    if (!named) names[n++] = name;
  }
  std::string out;
  if (n > 0) out = "expected ";
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) out += i + 1 == n ? " or " : ", ";
    out += names[i];
  }
  if (syntax.token < 0) return out;
  if (n > 0) out += "; ";
  out += "found ";
  if (syntax.token == internalToken(IDENTIFIER)) {
    out += quotedToken(syntax.text);
  } else if (const std::string_view name = words(syntax.token); !name.empty()) {
    out += name;
  } else {
    out += "an unknown token";
  }
  return out;
}

// Whether the innermost bracket still open is one that the text never closes: the text ends or
// the other kind of closing bracket comes, or a list meets a line that starts a new entry (a key
// at the start of the line, "=" or "{" after it), which no list can hold.
bool leavesOpen(const tukSyntaxError& syntax, const TokenWindow& tokens) {
  if (syntax.openToken == 0) return false;
  if (syntax.token == kEndToken) return true;
  if (syntax.openToken == LEFTBRACE) return syntax.token == internalToken(RIGHTBRACKET);
  if (syntax.token == internalToken(RIGHTBRACE)) return true;
  const ReadToken& found = tokens.found;
  return found.code == IDENTIFIER && found.start.line > tokens.before[0].start.line &&
         (tokens.after.code == EQUAL || tokens.after.code == LEFTBRACE);
}

}  // namespace

void addSyntaxNotes(Error& error, const tukSyntaxError& syntax, const ExpectedTokens& expected,
                    const TokenWindow& tokens) {
  if (leavesOpen(syntax, tokens)) {
    std::string message = "this \"";
    message += syntax.openToken == LEFTBRACE ? '{' : '[';
    message += "\" is never closed";
    error.notes.push_back({std::move(message), syntax.openAt.line, syntax.openAt.column, false});
  }
  // Where the token found starts, which is where a person looks for what is missing before it
  // (the error's own place is where the token ends); the error's place for the end of the text.
  std::int64_t line = error.line;
  std::int64_t column = error.column;
  if (syntax.token > kEndToken && syntax.foundAt.known()) {
    line = syntax.foundAt.line;
    column = syntax.foundAt.column;
  }
  if (std::string message = expectation(syntax, expected); !message.empty())
    error.notes.push_back({std::move(message), line, column, false});
}

}  // namespace tuk
