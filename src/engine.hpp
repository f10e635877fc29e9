#pragma once

#include <cstdint>
#include <string_view>

#include "tuk/tokens.hpp"

namespace tuk {

// One entry of the engine's stack: the state entered (yys) and the value of the grammar symbol
// that entered it. A symbol carries one field of the lexer's value record (tukSymType), the one
// its kind gives (a token's, or the one the grammar's actions write for a nonterminal), and
// reads no other, so the entry keeps that field alone: 24 bytes instead of the record's 64.
struct tukStackEntry {
  tukStackEntry() : num(0) {}

  std::int32_t yys = 0;
  union {
    std::int64_t num;
    bool b;
    double f;
    std::string_view str;
    Object* obj;
    ObjectList* objlist;
  };
};

// The field of the value record that a token of this code carries, as a stack entry's value.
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

 private:
  tukActions& actions_;
  int tukchar_ = -1;
};

tukParserImpl tukNewParser(tukActions& actions);

// Parses lex's tokens with a fresh parser, running actions at each reduction.
int tukParse(tukLexer& lex, tukActions& actions);

}  // namespace tuk
