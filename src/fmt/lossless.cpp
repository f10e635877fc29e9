#include "tuk/lossless.hpp"

#include <utility>

#include "tuk/lexer.hpp"
#include "unicode/unicode.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

// Cuts what lies between two tokens into pieces, by the rules the lexer passes over it with.
class GapCutter {
 public:
  GapCutter(std::string_view text, const std::function<void(const Piece&)>& take)
      : text_(text), take_(take), scan_(text) {}

  // Cuts the white space and comments from `from` on and returns where they stop: at the first
  // code point that is neither, where a token starts or the lexer met an error. A code point 0
  // before `consumed` was read by the identifier or number before it and is passed over; one
  // at or after it is where a token would begin, which ends the token stream.
  std::size_t cut(std::size_t from, std::size_t consumed) {
    std::size_t at = from;
    while (at < text_.size()) {
      const auto [c, len] = utf8::decode(text_.substr(at));
      std::size_t end = at + len;
      if (c == '\n') {
        add(PieceKind::Newline, at, end);
      } else if (c == 0) {
        if (at >= consumed) break;
        add(PieceKind::Nul, at, end);
      } else if (unicode::isWhiteSpace(c)) {
        end = blankEnd(end);
        add(PieceKind::Blank, at, end);
      } else if (c == '#' || c == '/') {
        end = comment(at);
        if (end == at) break;
      } else {
        break;
      }
      at = end;
    }
    return at;
  }

 private:
  void add(PieceKind kind, std::size_t begin, std::size_t end) { take_({kind, 0, begin, end}); }

  // The end of a run of white space other than newlines that goes on at `at`.
  std::size_t blankEnd(std::size_t at) const {
    while (at < text_.size()) {
      const auto [c, len] = utf8::decode(text_.substr(at));
      if (c == '\n' || !unicode::isWhiteSpace(c)) break;
      at += len;
    }
    return at;
  }

  // Cuts the comment that starts at `at` with "#" or "/" and returns its end; returns `at`
  // when none starts there (a "/" alone) or it is never closed, where the lexer records an
  // error. The lexer reads the comment, so that its end is where the lexer's is.
  std::size_t comment(std::size_t at) {
    scan_.pos = std::int64_t(at);
    scan_.line = 1;
    const char32_t c = scan_.next();
    const bool block = c == '/' && scan_.peek() == '*';
    if (c == '/' && !block && scan_.peek() != '/') return at;
    if (!scan_.consumeComment(c)) return at;
    const auto end = std::size_t(scan_.pos);
    if (block) {
      add(PieceKind::BlockComment, at, end);
      return end;
    }
    // A line comment consumes the newline or the code point 0 that ends it: a piece of its own.
    const char last = text_[end - 1];
    if (end - at > 1 && (last == '\n' || last == '\0')) {
      add(PieceKind::LineComment, at, end - 1);
      add(last == '\n' ? PieceKind::Newline : PieceKind::Nul, end - 1, end);
    } else {
      add(PieceKind::LineComment, at, end);
    }
    return end;
  }

  std::string_view text_;
  const std::function<void(const Piece&)>& take_;
  tukLex scan_;
};

// Where the token that starts at `start` ends, the lexer having stopped at `after`. A comma's
// reader goes on over the white space after it; an identifier's or a number's consumes a code
// point 0 that ends it.
std::size_t tokenEnd(std::string_view text, int code, std::size_t start, std::size_t after) {
  switch (code) {
    case COMMA:
    case COMMAEND:
      return start + 1;
    case IDENTIFIER:
    case BOOL:
    case NULL_:
    case NUMBER:
    case FLOAT:
      return text[after - 1] == '\0' ? after - 1 : after;
    default:
      return after;
  }
}

}  // namespace

std::optional<Error> cutPieces(std::string_view text,
                               const std::function<void(const Piece&)>& take) {
  GapCutter gaps(text, take);
  tukLex lex(text);
  tukSymType value;
  std::size_t done = 0;  // the end of the last piece
  for (;;) {
    const auto before = std::size_t(lex.pos);
    const int code = lex.Lex(&value);
    if (code == 0) {
      done = gaps.cut(done, before);
      break;
    }
    const std::size_t start = gaps.cut(done, before);
    done = tokenEnd(text, code, start, std::size_t(lex.pos));
    take({PieceKind::Token, code, start, done});
  }
  if (done < text.size()) take({PieceKind::Unread, 0, done, text.size()});
  return std::move(lex.err);
}

Pieces cutPieces(std::string_view text) {
  Pieces result;
  result.err = cutPieces(text, [&](const Piece& p) { result.pieces.push_back(p); });
  return result;
}

}  // namespace tuk
