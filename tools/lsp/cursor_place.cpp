#include "lsp/cursor_place.hpp"

#include <algorithm>

#include "tuk/lossless.hpp"
#include "tuk/tokens.hpp"

namespace tuk::lsp {

namespace {

bool isWord(int code) {
  return code == IDENTIFIER || code == STRING || code == BOOL || code == NULL_ || code == NUMBER ||
         code == FLOAT;
}

bool isScalar(int code) {
  return code == STRING || code == IDENTIFIER || code == NUMBER || code == FLOAT || code == BOOL ||
         code == NULL_;
}

// The key that a key token stands for: an identifier as it is, a quoted string with its escapes
// read (\n, \", \\; any other backslash stays). A heredoc is never a key worth naming.
std::string keyOf(std::string_view source, int code) {
  if (code != STRING) return std::string(source);
  if (source.size() < 2 || source.front() != '"') return {};
  source = source.substr(1, source.size() - 2);
  std::string key;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '\\' && i + 1 < source.size()) {
      const char next = source[i + 1];
      if (next == 'n' || next == '"' || next == '\\') {
        key += next == 'n' ? '\n' : next;
        ++i;
        continue;
      }
    }
    key += source[i];
  }
  return key;
}

// The walk's state: the bodies open, and the entry being read in the innermost.
class Walker {
 public:
  Walker() { bodies_.emplace_back(); }

  void take(int code, std::string_view source) {
    Body& body = bodies_.back();
    switch (code) {
      case EQUAL:
        afterEqual_ = true;
        return;
      case LEFTBRACE:
        bodies_.push_back({.keys = std::move(pending_), .given = {}});
        endEntry();
        return;
      case RIGHTBRACE:
        if (bodies_.size() > 1) {
          if (bodies_.size() == watched_) closedGiven_ = std::move(body.given);
          bodies_.pop_back();
        }
        endEntry();
        return;
      case LEFTBRACKET:
        if (afterEqual_) inList_ = true;
        return;
      case RIGHTBRACKET:
        endEntry();
        return;
      default:
        break;
    }
    if (inList_ || !isScalar(code)) return;
    if (afterEqual_) {
      endEntry();  // the value: the entry is complete
    } else if (code == IDENTIFIER || code == STRING) {
      if (pending_.empty()) body.given.push_back(keyOf(source, code));
      pending_.push_back(keyOf(source, code));
    }
  }

  std::size_t depth() const { return bodies_.size(); }

  // The place the walk has reached, its given keys still to come.
  CursorPlace place() const {
    CursorPlace p;
    for (const Body& b : bodies_)
      p.keys.insert(p.keys.end(), b.keys.begin(), b.keys.end());
    if (inList_) {
      p.at = CursorPlace::At::Element;
    } else if (afterEqual_) {
      p.at = CursorPlace::At::Value;
    } else if (!pending_.empty()) {
      p.at = CursorPlace::At::Header;
    } else {
      p.at = CursorPlace::At::Key;
    }
    if (p.at != CursorPlace::At::Key) p.keys.insert(p.keys.end(), pending_.begin(), pending_.end());
    return p;
  }

  // Keeps the keys of the body open now, as far as the walk goes: given() returns them.
  void watch() { watched_ = bodies_.size(); }
  // The keys given in the body watched, whether it has closed since or not.
  std::vector<std::string> given() {
    return bodies_.size() >= watched_ ? std::move(bodies_[watched_ - 1].given)
                                      : std::move(closedGiven_);
  }

 private:
  struct Body {
    std::vector<std::string> keys;   // the keys of the header that opened it
    std::vector<std::string> given;  // the first keys of its entries so far
  };

  void endEntry() {
    pending_.clear();
    afterEqual_ = false;
    inList_ = false;
  }

  std::vector<Body> bodies_;
  std::vector<std::string> pending_;  // the keys of the entry being read
  bool afterEqual_ = false;
  bool inList_ = false;
  std::size_t watched_ = 1;
  std::vector<std::string> closedGiven_;  // the given keys of the body watched, once closed
};

}  // namespace

CursorPlace cursorPlace(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  Walker walker;
  CursorPlace place;
  bool reached = false;  // the walk has passed the cursor; place is set
  bool done = false;     // the body of the cursor has closed: nothing more to learn
  bool inComment = false;
  std::size_t depth = 0;  // the cursor's depth
  const auto reach = [&](ByteRange word) {
    place = walker.place();
    place.word = word;
    depth = walker.depth();
    walker.watch();
    reached = true;
  };
  cutPieces(text, [&](const Piece& piece) {
    if (done) return;
    const std::string_view source = text.substr(piece.begin, piece.end - piece.begin);
    if (!reached) {
      const bool comment =
          piece.kind == PieceKind::LineComment || piece.kind == PieceKind::BlockComment;
      if (comment && piece.begin < offset && offset <= piece.end &&
          (piece.kind == PieceKind::LineComment || offset < piece.end)) {
        inComment = true;
      }
      if (piece.kind == PieceKind::Unread) {
        // The lexer stopped here: a string not yet closed before the cursor, on its line, is
        // the word being typed.
        const bool typing =
            piece.begin < offset && source.front() == '"' &&
            source.substr(0, offset - piece.begin).find('\n') == std::string_view::npos;
        reach(typing ? ByteRange{piece.begin, offset} : ByteRange{offset, offset});
        return;
      }
      if (piece.kind != PieceKind::Token) return;
      if (piece.begin < offset && offset <= piece.end && isWord(piece.code)) {
        reach({piece.begin, piece.end});
        return;  // the word being typed is not taken as given
      }
      if (piece.begin >= offset) reach({offset, offset});
    }
    if (piece.kind != PieceKind::Token) return;
    walker.take(piece.code, source);
    if (reached && walker.depth() < depth) done = true;
  });
  if (inComment) return {};
  if (!reached) reach({offset, offset});
  place.given = walker.given();
  return place;
}

}  // namespace tuk::lsp
