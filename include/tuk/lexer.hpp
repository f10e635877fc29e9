#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tuk/arena.hpp"
#include "tuk/error.hpp"
#include "tuk/export.hpp"
#include "tuk/tokens.hpp"

namespace tuk {

// The lexer: reads a whole text in place, one code point at a time with one step of backing up,
// and hands out one token per Lex call. Errors are recorded in err (each replacing the one
// before) and end the token stream with 0; so does the end of the text, and a code point 0 where
// a token would begin, without an error. Parse drives one; tools that show tokens drive their
// own. Not part of tuk.hpp: include this header (which brings tokens.hpp) to use it.
//
// A token text whose bytes stand in the input as they are (an identifier, a string without
// escapes, a heredoc) is a view of the input, and lives as long as the input; the words true,
// false and null are constant texts. Any other (a string whose escapes make it differ from its
// source, a text with bytes that are not UTF-8, which read as U+FFFD) is copied into texts, an
// arena given by the caller (a parse hands over the tree's own), or else one the lexer owns,
// and lives as long as that arena. A lexer is used by one thread at a time.
class TUK_API tukLex final : public tukLexer {
 public:
  // A lexer at the start of input, which it does not copy: input must outlive it.
  explicit tukLex(std::string_view input, Arena* texts = nullptr)
      : Input(input), texts_(texts ? texts : &own_texts_) {}

  // Records msg at the current position; an error recorded before is kept as superseded().
  void Error(std::string_view msg) override {
    if (err) superseded_ = std::move(err);
    createErr(msg);
  }
  // The next token's code, its value in the fields of *lval that the code uses (see
  // tukSymType); 0 at the end or after recording an error.
  int Lex(tukSymType* lval) override;

  // The reading state, public for the tools and tests that look at it. Each field holds what
  // its comment says whenever a call of next, backup, peek, Lex or a reader below has returned.
  std::string_view Input;    // the text
  bool lastNumber = false;   // the last token was a number, so an "e" next is an exponent
  std::int64_t pos = 0;      // the byte offset of the next read
  std::int64_t width = 0;    // bytes of the last code point read (0 at the end): backup's step
  std::int64_t col = 0;      // code points read on the current line (0 before its first)
  std::int64_t line = 0;     // the current line, from 1; 0 until the first read
  std::int64_t lastCol = 0;  // col and line before the last read, which backup restores
  std::int64_t lastLine = 0;
  std::optional<tuk::Error> err;  // the latest error recorded, if any
  // The error that the last call of Error replaced: the lexer's own, when it ended the token
  // stream before the parse failed.
  const std::optional<tuk::Error>& superseded() const { return superseded_; }

  // Reading: next returns the next code point (0 at the end, and for a code point 0 in the text),
  // backup undoes the last next, peek reads without moving.
  char32_t next() {
    // Most reads are of an ASCII byte, once the first read has set line.
    if (pos < std::int64_t(Input.size()) && line != 0) {
      const auto byte = static_cast<unsigned char>(Input[std::size_t(pos)]);
      if (byte < 0x80) {
        lastLine = line;
        lastCol = col;
        width = 1;
        ++pos;
        if (byte == '\n') {
          ++line;
          col = 0;
        } else {
          ++col;
        }
        return byte;
      }
    }
    return nextDecoded();
  }
  void backup() {
    pos -= width;
    line = lastLine;
    col = lastCol;
  }
  char32_t peek() {
    const char32_t c = next();
    backup();
    return c;
  }

  // Records "Line %d, column %d: msg" at the current position.
  void createErr(std::string_view msg);

  // The readers of Lex, each for the token it names. Those that return a code return 0 after
  // recording an error. consumeComment reads the rest of a comment whose first code point c
  // ("#" or "/") was read, a line comment's newline included; false after an error. lexComma,
  // after a ",", tells COMMA from COMMAEND by the code point after the white space, which it
  // leaves unread. lexId and lexNumber read from pos; lexString reads after the opening quote,
  // lexHeredoc after the first "<".
  bool consumeComment(char32_t c);
  int lexComma();
  int lexId(tukSymType* lval);
  int lexNumber(tukSymType* lval);
  int lexString(tukSymType* lval);
  int lexHeredoc(tukSymType* lval);

 private:
  // next's general case: the end of the text, the first read or a multi-byte code point.
  char32_t nextDecoded();

  // Lex and the readers pass over most of the text in runs of ASCII bytes rather than a read at
  // a time, and set the fields as the reads that they stand for would have. The first read sets
  // the line: each of them starts by setting it when there is something to read, as every one
  // then reads.
  void startLine() {
    if (line == 0 && pos < std::int64_t(Input.size())) line = 1;
  }
  // Reads the ASCII byte at pos, which must be there and not be the newline.
  void take() {
    lastLine = line;
    lastCol = col;
    width = 1;
    ++pos;
    ++col;
  }
  // Moves over n ASCII bytes from pos, none of them a newline, as n reads would, but for what a
  // read leaves for a step back (lastLine, lastCol, width), which is left to the read that
  // follows.
  void advance(std::int64_t n) {
    pos += n;
    col += n;
  }
  // Leaves the fields as a read of the code point at pos and a step back would.
  void touch() {
    lastLine = line;
    lastCol = col;
    width = pos < std::int64_t(Input.size()) ? 1 : 0;
    if (width != 0 && static_cast<unsigned char>(Input[std::size_t(pos)]) >= 0x80) touchDecoded();
  }
  // touch's width of a code point beyond ASCII.
  void touchDecoded();
  // The two below are inline for Lex, and defined in lexer.cpp, where alone they are called.
  // passWhiteSpace moves over a run of ASCII white space, newlines included, from p, which must
  // be at white space, as that many reads would, and returns where it ends; the caller sets pos
  // there. What a read leaves for a step back is left to the read that follows.
  inline const unsigned char* passWhiteSpace(const unsigned char* p, const unsigned char* end);
  // passComment is Lex's reading of a comment that starts at pos with c ("#" or "/"), as the
  // read of c and consumeComment; false after an error. What a read leaves for a step back may be
  // left to the read that follows, as with passWhiteSpace.
  inline bool passComment(unsigned char c);

  std::string_view keep(std::string_view text) { return texts_->copy(text); }

  Arena own_texts_;
  Arena* texts_;
  std::string scratch_;    // a heredoc's value, once invalid bytes make it differ from its source
  std::u32string marker_;  // a heredoc's marker
  std::optional<tuk::Error> superseded_;
};

}  // namespace tuk
