#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tuk/export.hpp"
#include "tuk/object.hpp"
#include "tuk/position.hpp"

namespace tuk {

// The vocabulary that the lexer and the parse engine share: token codes, the value record and the
// token source. Applications that only parse and read trees do not need it, and tuk.hpp leaves it
// out: its upper-case names (NUMBER, STRING, BOOL...) would clash with the macros of other
// generated parsers.

// Token codes. 0 ends the stream. NEWLINE is never produced but keeps its place in the numbering.
// The code of the word null is NULL_, since NULL is taken by the C library's macro.
enum : int {
  BOOL = 57346,
  FLOAT,
  NUMBER,
  COMMA,
  COMMAEND,
  IDENTIFIER,
  EQUAL,
  NEWLINE,
  STRING,
  MINUS,
  LEFTBRACE,
  RIGHTBRACE,
  LEFTBRACKET,
  RIGHTBRACKET,
  PERIOD,
  EPLUS,
  EMINUS,
  NULL_,
};

// The upper-case name of a token code ("IDENTIFIER", "NULL"), "EOF" for 0, "" for other codes.
TUK_API std::string_view tukTokenName(int code);

struct tukSymType;

// Appends the value that a token of this code carries: the text of IDENTIFIER, STRING and NULL
// quoted as AppendQuoted does, true or false for BOOL, a NUMBER in decimal, a FLOAT as
// AppendFloat writes it. Returns false, appending nothing, for codes that carry no value.
TUK_API bool AppendTokenValue(std::string& out, int code, const tukSymType& v);

// The value that travels with a token from the lexer, and with a grammar symbol between
// reductions. Not a union: every field exists, and only the one that belongs to the token or
// symbol at hand means anything. The record is trivially copyable and owns nothing: texts are
// views (of the lexer's input, of the arena that the lexer copies texts into, of constant texts or
// of the grammar's own buffers), obj points at a node in the tree's arena, and objlist at a list
// that the grammar keeps for the length of the parse.
struct tukSymType {
  std::int64_t yys = 0;           // parser state stored with a stack entry
  bool b = false;                 // BOOL
  double f = 0;                   // FLOAT; the value of a signed float
  std::int64_t num = 0;           // NUMBER; the value of a signed integer
  std::string_view str;           // IDENTIFIER, STRING (and BOOL, NULL); keys; exponent texts
  Object* obj = nullptr;          // a symbol that stands for one node
  ObjectList* objlist = nullptr;  // a symbol that stands for several nodes
  TextPosition pos;               // where the token starts (set by tukLex)
};

// A token source for the parse engine.
class TUK_API tukLexer {
 public:
  virtual ~tukLexer() = default;
  // Records a syntax error at the source's current position.
  virtual void Error(std::string_view msg) = 0;
  // Returns the next token's code (0 at the end) and stores its value in *lval.
  virtual int Lex(tukSymType* lval) = 0;
};

}  // namespace tuk
