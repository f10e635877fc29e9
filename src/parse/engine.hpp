#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tuk/position.hpp"
#include "tuk/tokens.hpp"

namespace tuk {

// One entry of the engine's stack: the state entered (yys), where the grammar symbol that entered
// it starts in the text (its first token's position; unknown for an empty one) and its value. A
// symbol carries one field of the lexer's value record (tukSymType), the one its kind gives (a
// token's, or the one the grammar's actions write for a nonterminal), and reads no other, so the
// entry keeps that field alone: 40 bytes instead of the record's 80.
struct tukStackEntry {
  tukStackEntry() : num(0) {}

  std::int32_t yys = 0;
  TextPosition pos;
  union {
    std::int64_t num;
    bool b;
    double f;
    std::string_view str;
    Object* obj;
    ObjectList* objlist;
  };
};

// The field of the value record that a token of this code carries, and where the token starts,
// as a stack entry's value.
tukStackEntry tukTokenValue(int code, const tukSymType& lval);

// What the engine runs at each reduction. dollar[k] is the value of the k-th right-side symbol,
// counting from 1 (dollar[0] is the entry below them); val already holds a copy of dollar[1] and
// receives the production's value.
class tukActions {
 public:
  virtual ~tukActions() = default;
  virtual void Reduce(int production, const tukStackEntry* dollar, tukStackEntry& val) = 0;
};

// A lexer code and the internal token number the tables use for it.
struct tukToken {
  int code;
  int token;
};

// Reads one token from lex into lval and translates its code.
tukToken tuklex1(tukLexer& lex, tukSymType& lval);

// The message reported for a syntax error in state with the given lookahead.
std::string_view tukErrorMessage(int state, int lookAhead);

// What the engine saw when it met a syntax error: enough to say what it would have accepted, what
// it found, and which bracket the text left open.
struct tukSyntaxError {
  int state = 0;                // the state in which the lookahead had no action
  int token = -1;               // the lookahead's internal number; -1 when none was read
  std::int64_t tokensRead = 0;  // the tokens that the run read, the lookahead included
  TextPosition foundAt;         // where the lookahead starts, when one was read
  std::string_view text;        // the lookahead's text, for an IDENTIFIER
  int openToken = 0;            // LEFTBRACE or LEFTBRACKET, the innermost one still open; 0 if none
  TextPosition openAt;          // where that bracket stands
};

// The table-driven shift-reduce engine. One object serves one run of Parse.
class tukParserImpl {
 public:
  explicit tukParserImpl(tukActions& actions) : actions_(actions) {}

  // Runs the engine over lex's tokens: 0 when they are accepted, 1 after a syntax error, which
  // has then been reported once through lex.Error, with no further token read.
  int Parse(tukLexer& lex);

  // The lexer code of the lookahead held by the running Parse; -1 when none is held and outside
  // a run.
  int Lookahead() const { return tukchar_; }

  // The syntax error that ended the last run, if one did. Texts in it are views of the lexer's
  // token texts.
  const std::optional<tukSyntaxError>& SyntaxError() const { return syntaxError_; }

  // Where the last token that the last run read starts: after a lexing error, where the token
  // that the lexer could not finish starts.
  TextPosition LastTokenAt() const { return lastTokenAt_; }

 private:
  tukActions& actions_;
  int tukchar_ = -1;
  std::optional<tukSyntaxError> syntaxError_;
  std::int64_t tokensRead_ = 0;
  TextPosition lastTokenAt_;
};

tukParserImpl tukNewParser(tukActions& actions);

// Parses lex's tokens with a fresh parser, running actions at each reduction.
int tukParse(tukLexer& lex, tukActions& actions);

}  // namespace tuk
