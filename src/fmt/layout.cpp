#include "fmt/layout.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fmt/writer.hpp"
#include "tuk/lossless.hpp"
#include "tuk/tokens.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

// A key wider than this does not line its "=" up with the others of its block: its "=" stands
// one space after it, and the others line up as if it were not there. So no line is padded by
// more than this, and the text stays linear in the input whatever the keys.
constexpr std::size_t kAlignedKeyWidth = 40;

// A comment, with the line breaks between it and the token or comment before it.
struct Comment {
  std::size_t begin;
  std::size_t end;
  std::uint32_t breaks;  // up to 2, which is all that counts
  PieceKind kind;
};

// A token, with what stands in the gap before it: the comments from the token before's
// commentsEnd up to its own, and the line breaks between the last of them (or the token before)
// and the token. A heredoc that ends with a newline counts as one line break after it.
struct Token {
  std::size_t begin;
  std::size_t end;
  std::size_t commentsEnd;
  std::uint32_t breaks;  // up to 2, which is all that counts
  int code;
};

// Walks the tokens of a text that parses, as the grammar reads them, and writes them in the
// standard layout with the comments between them. Bodies are not entered by recursion: the
// walk goes on at the body's first token with the depth one more, and back at its "}".
class Layout {
 public:
  explicit Layout(std::string_view text) : text_(text) {
    std::uint32_t breaks = 1;  // the start of the text is the start of a line
    cutPieces(text, [&](const Piece& p) {
      if (p.kind == PieceKind::Token) {
        tokens_.push_back({p.begin, p.end, comments_.size(), breaks, p.code});
        breaks = text[p.end - 1] == '\n' ? 1 : 0;
      } else if (p.kind == PieceKind::LineComment || p.kind == PieceKind::BlockComment) {
        comments_.push_back({p.begin, p.end, breaks, p.kind});
        breaks = 0;
      } else if (p.kind == PieceKind::Newline) {
        breaks = std::min<std::uint32_t>(breaks + 1, 2);
      }
    });
    end_ = tokens_.size();
    tokens_.push_back({0, 0, comments_.size(), breaks, 0});  // the gap after the last token
  }

  std::string run() {
    std::size_t depth = 0;  // bodies open
    bool hasItem = false;   // an entry or a comment line already stands in the current body
    std::size_t t = 0;
    for (;;) {
      bodyGap(t, depth, hasItem);
      if (t == end_) break;
      if (code(t) == RIGHTBRACE) {
        w_.indent(--depth);
        close("}");
        hasItem = true;  // the entry that the body belongs to
        ++t;
        continue;
      }
      if (hasItem && breaks(t) >= 2) w_.blankLine();
      hasItem = true;
      t = entry(t, depth, hasItem);
    }
    return w_.finish();
  }

 private:
  int code(std::size_t t) const { return tokens_[t].code; }
  std::string_view text(std::size_t t) const {
    return text_.substr(tokens_[t].begin, tokens_[t].end - tokens_[t].begin);
  }
  bool multiLine(std::size_t t) const { return text(t).find('\n') != std::string_view::npos; }
  // The comments of the gap before token t.
  std::span<const Comment> comments(std::size_t t) const {
    const std::size_t begin = t == 0 ? 0 : tokens_[t - 1].commentsEnd;
    return std::span(comments_).subspan(begin, tokens_[t].commentsEnd - begin);
  }
  // The line breaks between the last comment of that gap (or the token before) and token t.
  std::size_t breaks(std::size_t t) const { return tokens_[t].breaks; }

  void comment(const Comment& c) { w_.comment(text_.substr(c.begin, c.end - c.begin), c.kind); }
  // A comment that may end the line: lined up with those at the ends of the lines around it.
  void endComment(const Comment& c) {
    w_.endComment(text_.substr(c.begin, c.end - c.begin), c.kind);
  }

  // The comments between two items of a body (or its "{" and first item), and the end of the
  // line of the first: comments on that line stay on it, the others stand on lines of their own,
  // with a blank line before each that had one (unless it would be the body's first line).
  void bodyGap(std::size_t t, std::size_t depth, bool& hasItem) {
    bool ownLine = false;
    for (const Comment& c : comments(t)) {
      if (!ownLine && c.breaks == 0) {
        endComment(c);
        continue;
      }
      ownLine = true;
      w_.newline();
      if (hasItem && c.breaks >= 2) w_.blankLine();
      w_.indent(depth);
      comment(c);
      w_.newline();
      hasItem = true;
    }
    w_.newline();
  }

  // Writes the entry that starts at token t and returns the token after it; for an entry whose
  // body it opens, the body's first token, with the depth one more.
  std::size_t entry(std::size_t t, std::size_t& depth, bool& hasItem) {
    w_.indent(depth);
    w_.word(text(t));
    if (code(t + 1) == EQUAL) {
      // Whether a list or a body stays on one line does not depend on the padding, which
      // depends on it.
      const std::size_t pad = padding(t, depth);
      w_.pad(pad);
      w_.indent(depth + 1);  // for the lines that a line comment inside the entry starts
      interior(t + 1);
      w_.space();
      w_.word(text(t + 1));
      interior(t + 2);
      w_.space();
      const std::size_t v = t + 2;
      if (code(v) == LEFTBRACE) return body(v, depth, hasItem, w_.column() - pad);
      if (code(v) == LEFTBRACKET) return list(v, depth, prefixWidth(t, depth));
      return scalar(v, depth + 1);
    }
    // A section: its keys, then its body.
    w_.indent(depth + 1);
    for (++t; code(t) != LEFTBRACE; ++t) {
      interior(t);
      w_.space();
      w_.word(text(t));
    }
    interior(t);
    w_.space();
    return body(t, depth, hasItem, w_.column());
  }

  // Writes the body that opens at token `open`, after `width` columns. One kept on one line is
  // written whole, and the token after it returned; else its "{" is, and its first token returned
  // with the depth one more.
  std::size_t body(std::size_t open, std::size_t& depth, bool& hasItem, std::size_t width) {
    if (const std::optional<std::size_t> next = oneLineBody(open, width)) {
      writeOneLine(open, *next);
      return *next;
    }
    w_.word("{");
    w_.newGroup();
    ++depth;
    hasItem = false;
    return open + 1;
  }

  // Writes the value that starts at token t (a string, a word or a number) and returns the token
  // after it. Lines that comments inside it start are at level `next`.
  std::size_t scalar(std::size_t t, std::size_t next) {
    w_.word(text(t));
    w_.indent(next);
    if (code(t) != MINUS && code(t) != NUMBER && code(t) != FLOAT) return t + 1;
    // Minus signs stand against the digits, unless a comment stands between them.
    while (code(t) == MINUS) {
      ++t;
      if (interior(t)) w_.space();
      w_.word(text(t));
    }
    ++t;
    if (code(t) == EPLUS || code(t) == EMINUS) {
      for (const std::size_t last = t + 2; t < last; ++t) {
        joint(t);
        w_.word(text(t));
      }
    }
    return t;
  }

  // The token after the value that starts at token t.
  std::size_t scalarEnd(std::size_t t) const {
    if (code(t) != MINUS && code(t) != NUMBER && code(t) != FLOAT) return t + 1;
    while (code(t) == MINUS)
      ++t;
    ++t;
    return code(t) == EPLUS || code(t) == EMINUS ? t + 2 : t;
  }

  // Comments inside an entry, in the gap before token t, each after a space; false when there
  // are none.
  bool interior(std::size_t t) {
    for (const Comment& c : comments(t)) {
      w_.space();
      comment(c);
    }
    return !comments(t).empty();
  }

  // Comments between a number and its exponent, where white space would part them: written
  // against the tokens, and a line that a line comment ends is followed by one that is not
  // indented.
  void joint(std::size_t t) {
    for (const Comment& c : comments(t)) {
      comment(c);
      if (c.kind == PieceKind::LineComment) w_.noIndentOnce();
    }
  }

  // The columns before the "[" of a list that is the value of the assignment at token t.
  std::size_t prefixWidth(std::size_t t, std::size_t depth) const {
    return FmtWriter::indentWidth(depth) + utf8::count(text(t)) + 3;
  }

  // How token t is written in a list or a body kept on one line: a comma as ", ", a last comma
  // not at all, "=" with a space on each side, a key after a space, "}" after a space unless it
  // closes an empty body, any other token as it is.
  struct Spelling {
    bool spaceBefore;
    std::string_view text;
  };
  Spelling spelling(std::size_t t) const {
    switch (code(t)) {
      case COMMA:
        return {false, ", "};
      case COMMAEND:
        return {false, {}};
      case EQUAL:
        return {true, "= "};
      case RIGHTBRACE:
        return {code(t - 1) != LEFTBRACE, "}"};
      default:
        return {code(t + 1) == EQUAL, text(t)};
    }
  }
  std::size_t spelledWidth(std::size_t t) const {
    const Spelling s = spelling(t);
    return (s.spaceBefore ? 1 : 0) + utf8::count(s.text);
  }

  // Writes the list or body kept on one line that opens at token `open`, up to token `next`.
  void writeOneLine(std::size_t open, std::size_t next) {
    for (std::size_t t = open; t < next; ++t) {
      const Spelling s = spelling(t);
      if (s.spaceBefore) w_.space();
      w_.word(s.text);
    }
  }

  // The token after the list that opens at token `open`, when it goes on one line after
  // `width` columns: no comment in it, no element over several lines, and no wider than the
  // limit. Stops reading as soon as it is too wide.
  std::optional<std::size_t> oneLineList(std::size_t open, std::size_t width) const {
    std::size_t cols = width + 2;  // "[" and "]"
    for (std::size_t t = open + 1;; ++t) {
      if (!comments(t).empty()) return std::nullopt;
      if (code(t) == RIGHTBRACKET) return t + 1;
      if (multiLine(t)) return std::nullopt;
      cols += spelledWidth(t);
      if (cols > FmtWriter::kWidth) return std::nullopt;
    }
  }

  // The token after the body that opens at token `open`, when it goes on one line after `width`
  // columns: "{}" when it is empty and holds no comment; else when it was written on one line,
  // holds no comment, no body and no section (which has a body), only assignments of scalars
  // and of lists, and is no wider than the limit with a space inside each brace. Stops reading
  // as soon as it is too wide.
  std::optional<std::size_t> oneLineBody(std::size_t open, std::size_t width) const {
    if (code(open + 1) == RIGHTBRACE && comments(open + 1).empty()) return open + 2;
    std::size_t cols = width + 1;  // "{"
    for (std::size_t t = open + 1;; ++t) {
      if (!comments(t).empty() || breaks(t) > 0 || multiLine(t) || code(t) == LEFTBRACE) {
        return std::nullopt;
      }
      cols += spelledWidth(t);
      if (cols > FmtWriter::kWidth) return std::nullopt;
      if (code(t) == RIGHTBRACE) return t + 1;
    }
  }

  // Writes a "}" or "]" that closes a body or a list over several lines. Its line's end-of-line
  // comment lines up with no other: the lines before it are inside, those after it outside.
  void close(std::string_view bracket) {
    w_.newGroup();
    w_.word(bracket);
    w_.newGroup();
  }

  // Writes the list that opens at token `open` and returns the token after it.
  std::size_t list(std::size_t open, std::size_t depth, std::size_t width) {
    if (const std::optional<std::size_t> next = oneLineList(open, width)) {
      writeOneLine(open, *next);
      return *next;
    }
    // An element a line, each with its comma.
    const std::size_t inner = depth + 1;
    w_.word("[");
    w_.newGroup();
    std::size_t seen = 0;
    listGap(open + 1, inner, seen);
    std::size_t t = open + 1;
    while (code(t) != RIGHTBRACKET) {
      w_.newline();
      w_.indent(inner);
      const std::size_t end = scalar(t, inner + 1);
      t = code(end) == COMMA || code(end) == COMMAEND ? end + 1 : end;
      seen = 0;
      // Comments between the element and its comma stay before the comma.
      listGap(end, inner, seen);
      // No comma after the last element when a comment follows it: a comment between a comma
      // and "]" makes the comma one that expects another element.
      if (code(t) != RIGHTBRACKET || (comments(end).empty() && comments(t).empty())) {
        // A comma that those comments leave at the start of a line goes one level deeper, as
        // the rest of an element does.
        w_.indent(inner + 1);
        w_.word(",");
      }
      if (t != end) listGap(t, inner, seen);
    }
    w_.newline();
    w_.indent(depth);
    close("]");
    return t + 1;
  }

  // The comments of a gap inside a list that goes over several lines: those before the first
  // line break since the last element (or "[") stay on its line, the others stand on lines of
  // their own. seen counts the line breaks so far.
  void listGap(std::size_t t, std::size_t level, std::size_t& seen) {
    for (const Comment& c : comments(t)) {
      seen += c.breaks;
      if (seen == 0) {
        endComment(c);
        continue;
      }
      w_.newline();
      w_.indent(level);
      comment(c);
      w_.newline();
    }
    seen += breaks(t);
  }

  // The spaces after the key of the assignment at token t that line its "=" up with those of
  // the block it belongs to.
  std::size_t padding(std::size_t t, std::size_t depth) {
    if (t >= blockEnd_) findBlock(t, depth);
    const std::size_t width = utf8::count(text(t));
    return t < blockEnd_ && width < blockWidth_ ? blockWidth_ - width : 0;
  }

  // The block of assignments that starts at token t: consecutive in one body, each on the line
  // after the one before, with nothing between them but comments at the ends of their lines.
  // An assignment whose value goes over several lines takes part with its first line, and ends
  // the block. Empty when the entry at t cannot take part. Keys wider than kAlignedKeyWidth
  // belong to the block but do not count towards its width.
  void findBlock(std::size_t t, std::size_t depth) {
    blockEnd_ = t;
    blockWidth_ = 0;
    for (std::size_t u = t; alignable(u);) {
      if (const std::size_t width = utf8::count(text(u)); width <= kAlignedKeyWidth)
        blockWidth_ = std::max(blockWidth_, width);
      const std::optional<std::size_t> end = oneLineValue(u + 2, prefixWidth(u, depth));
      if (!end) {
        blockEnd_ = u + 1;
        return;
      }
      blockEnd_ = *end;
      if (*end == end_ || breaks(*end) >= 2) return;
      for (const Comment& c : comments(*end)) {
        if (c.breaks > 0) return;
      }
      u = *end;
    }
  }

  // Whether the entry at token t is an assignment whose "=" can line up with others: its key
  // and its "=" on one line, with no comment after either.
  bool alignable(std::size_t t) const {
    return (code(t) == IDENTIFIER || code(t) == STRING) && code(t + 1) == EQUAL && !multiLine(t) &&
           comments(t + 1).empty() && comments(t + 2).empty();
  }

  // The token after the value that starts at token v, when it goes on one line after `width`
  // columns: a scalar with no comment inside and no token over several lines, or a list or a
  // body that stays on one line.
  std::optional<std::size_t> oneLineValue(std::size_t v, std::size_t width) const {
    if (code(v) == LEFTBRACE) return oneLineBody(v, width);
    if (code(v) == LEFTBRACKET) return oneLineList(v, width);
    const std::size_t end = scalarEnd(v);
    for (std::size_t u = v; u < end; ++u) {
      if (multiLine(u) || (u > v && !comments(u).empty())) return std::nullopt;
    }
    return end;
  }

  std::string_view text_;
  std::vector<Token> tokens_;
  std::vector<Comment> comments_;
  std::size_t end_ = 0;  // the number of tokens
  FmtWriter w_;
  // The current block of assignments whose "="s line up: the token after the last one's key or
  // value, and its widest key.
  std::size_t blockEnd_ = 0;
  std::size_t blockWidth_ = 0;
};

}  // namespace

std::string layOut(std::string_view text) {
  return Layout(text).run();
}

}  // namespace tuk
