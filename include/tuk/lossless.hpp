#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "tuk/error.hpp"
#include "tuk/export.hpp"

namespace tuk {

// What a piece of a text is.
enum class PieceKind : std::uint8_t {
  Token,         // one token, as the lexer reads it
  Blank,         // a run of white space that holds no newline
  Newline,       // one "\n"
  LineComment,   // from "#" or "//" up to the end of its line, the newline not included
  BlockComment,  // from "/*" to the first "*/"
  Nul,           // a code point 0 that ended an identifier, a number or a line comment
  Unread,        // the rest of the text, once the token stream has ended before the end of the
                 // text: at a code point 0 where a token would begin, or where the lexer
                 // recorded an error
};

// A piece of a text: text.substr(begin, end - begin).
struct Piece {
  PieceKind kind = PieceKind::Token;
  int code = 0;  // a token's code (tuk/tokens.hpp); 0 for any other piece
  std::size_t begin = 0;
  std::size_t end = 0;
};

// A text cut into pieces that join back into it byte for byte: the tokens that the lexer
// reads, and between them the white space and comments it passes over.
struct Pieces {
  std::vector<Piece> pieces;
  std::optional<Error> err;  // the error the lexer recorded, if it did: then the last piece is
                             // Unread
};

// Cuts any bytes into pieces. The lexer decides where each token ends and the next begins; what
// lies between two tokens is cut by the lexer's own rules for white space and comments. A
// token's piece holds its text alone: the white space that the lexer reads after a comma to
// tell COMMA from COMMAEND, and a code point 0 that ends an identifier or a number, are pieces
// of their own. A heredoc's piece runs from "<<" to the code point after its end marker, which
// the heredoc consumes (a newline, mostly). Linear in the length of the text.
TUK_API Pieces cutPieces(std::string_view text);

// Cuts text as cutPieces does, but hands each piece to take as soon as it is cut, keeping none;
// returns the error the lexer recorded, if it did.
TUK_API std::optional<Error> cutPieces(std::string_view text,
                                       const std::function<void(const Piece&)>& take);

}  // namespace tuk
