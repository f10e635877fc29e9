#include "parse/syntax_notes.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "parse/direct_tables.hpp"
#include "parse/tables.hpp"
#include "tuk/lexer.hpp"

namespace tuk {

namespace {

constexpr int kEnd = 1;                       // the internal number of the end of the token stream
constexpr std::size_t kLongestShownKey = 64;  // a longer key found is named "a key"

constexpr int internal(int code) {
  return code - (BOOL - 4);
}

// What a person calls a token, by internal number; empty for the engine's own tokens, which no
// state accepts.
std::string_view words(int token) {
  switch (token) {
    case kEnd:
      return "the end of the text";
    case internal(BOOL):
      return "a boolean";
    case internal(FLOAT):
    case internal(NUMBER):
      return "a number";
    case internal(COMMA):
    case internal(COMMAEND):
      return "\",\"";
    case internal(IDENTIFIER):
      return "a key";
    case internal(EQUAL):
      return "\"=\"";
    case internal(STRING):
      return "a string";
    case internal(MINUS):
      return "\"-\"";
    case internal(LEFTBRACE):
      return "\"{\"";
    case internal(RIGHTBRACE):
      return "\"}\"";
    case internal(LEFTBRACKET):
      return "\"[\"";
    case internal(RIGHTBRACKET):
      return "\"]\"";
    case internal(PERIOD):
      return "\".\"";
    case internal(EPLUS):
    case internal(EMINUS):
      return "an exponent";
    case internal(NULL_):
      return "null";
    default:
      return "";
  }
}

// The order in which expected tokens are named: what completes the entry at hand first, what
// ends a body or the text last. An exponent, which only a number's digits can be followed by, is
// taken as a part of the number and not named.
constexpr std::array kNamingOrder = {
    internal(EQUAL),  internal(LEFTBRACE),    internal(LEFTBRACKET), internal(IDENTIFIER),
    internal(STRING), internal(NUMBER),       internal(FLOAT),       internal(MINUS),
    internal(BOOL),   internal(NULL_),        internal(COMMA),       internal(COMMAEND),
    internal(PERIOD), internal(RIGHTBRACKET), internal(RIGHTBRACE),  kEnd,
};

// The engine's stack of states as it stood when it read its n-th token: the automaton run again,
// states alone, over a fresh lexer of the same text. The stack that met the error may have been
// reduced since that read by a state's default action, taken for any lookahead, and so no longer
// shows what the lookahead could have been.
std::vector<int> statesAtRead(std::string_view input, std::int64_t n) {
  const tukDirectTables& tables = tukDirect();
  tukLex lex(input);
  tukSymType value{};
  std::vector<int> states{0};
  std::int64_t read = 0;
  int token = -1;
  for (;;) {
    const int state = states.back();
    int action = tables.byDefault[state];
    if (tables.needsLookahead[state]) {
      if (token < 0) {
        if (++read == n) return states;
        token = tuklex1(lex, value).token;
      }
      action = tables.action[state][token];
    }
    if (action >= tukDirectTables::kShift) {
      states.push_back(action - tukDirectTables::kShift);
      token = -1;
    } else if (action <= 0) {
      return states;  // the text ended or failed before its n-th token: not the same run
    } else {
      states.resize(states.size() - std::size_t(tukR2[action]));
      states.push_back(tables.go[states.back()][tukR1[action]]);
    }
  }
}

// Whether the automaton, with the stack of states given, would shift token (or accept, for the
// end): its reductions are followed on a copy of the stack's top part.
bool accepts(const std::vector<int>& states, int token) {
  const tukDirectTables& tables = tukDirect();
  std::size_t below = states.size();  // the entries of states still on the stack
  std::vector<int> pushed;            // and the ones that reductions pushed above them
  int state = states.back();
  // Reductions without a shift between them are fewer than the grammar's productions allow.
  for (int step = 0; step < 1000; ++step) {
    const int action =
        tables.needsLookahead[state] ? tables.action[state][token] : tables.byDefault[state];
    if (action >= tukDirectTables::kShift || action == tukDirectTables::kAccept) return true;
    if (action == tukDirectTables::kError) return false;
    for (int k = tukR2[action]; k > 0; --k) {
      if (!pushed.empty()) {
        pushed.pop_back();
      } else if (below > 1) {
        --below;
      } else {
        return false;
      }
    }
    const int under = pushed.empty() ? states[below - 1] : pushed.back();
    state = tables.go[under][tukR1[action]];
    pushed.push_back(state);
  }
  return false;
}

// "expected A, B or C; found D": the tokens that the parser could have taken where it read the
// lookahead, each kind named once, and the lookahead (an identifier by its text).
std::string expectation(const tukSyntaxError& syntax, std::string_view input) {
  std::vector<int> states = statesAtRead(input, syntax.tokensRead);
  if (syntax.token < 0 || states.empty()) states = {syntax.state};
  std::string names[kNamingOrder.size()];
  std::size_t n = 0;
  for (const int token : kNamingOrder) {
    if (!accepts(states, token)) continue;
    const std::string_view name = words(token);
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
  if (syntax.token == internal(IDENTIFIER) && syntax.text.size() <= kLongestShownKey) {
    out += '"';
    out += syntax.text;
    out += '"';
  } else if (const std::string_view name = words(syntax.token); !name.empty()) {
    out += name;
  } else {
    out += "an unknown token";
  }
  return out;
}

bool leavesOpen(const tukSyntaxError& syntax) {
  if (syntax.openToken == 0) return false;
  if (syntax.token == kEnd) return true;
  if (syntax.openToken == LEFTBRACE) return syntax.token == internal(RIGHTBRACKET);
  return syntax.token == internal(RIGHTBRACE);
}

}  // namespace

void addSyntaxNotes(Error& error, const tukSyntaxError& syntax, std::string_view input) {
  if (leavesOpen(syntax)) {
    std::string message = "this \"";
    message += syntax.openToken == LEFTBRACE ? '{' : '[';
    message += "\" is never closed";
    error.notes.push_back({std::move(message), syntax.openAt.line, syntax.openAt.column});
  }
  // Where the token found starts, which is where a person looks for what is missing before it
  // (the error's own place is where the token ends); the error's place for the end of the text.
  std::int64_t line = error.line;
  std::int64_t column = error.column;
  if (syntax.token > kEnd && syntax.foundAt.known()) {
    line = syntax.foundAt.line;
    column = syntax.foundAt.column;
  }
  if (std::string message = expectation(syntax, input); !message.empty())
    error.notes.push_back({std::move(message), line, column});
}

}  // namespace tuk
