#include "tuk/syntax.hpp"

#include "edit/read_syntax.hpp"

#include <algorithm>
#include <utility>

#include "tuk/lexer.hpp"
#include "tuk/lossless.hpp"
#include "tuk/parse.hpp"
#include "tuk/tokens.hpp"

namespace tuk::syntax {

namespace {

bool isKey(int code) {
  return code == IDENTIFIER || code == STRING;
}

// A heredoc's piece runs on over the code point after its end marker, the line end mostly; the
// value ends with the marker, and so does its range, which then stays on the marker's line.
ByteRange tokenRange(std::string_view text, const Piece& p) {
  ByteRange r{p.begin, p.end};
  if (p.code != STRING || text.substr(p.begin, 2) != "<<") return r;
  if (r.end > r.begin + 2 && text[r.end - 1] == '\n') --r.end;
  if (r.end > r.begin + 2 && text[r.end - 1] == '\r') --r.end;
  return r;
}

// Reads the entries from the token stream of a text that parses. Bodies are not entered by
// recursion: an entry whose body opens stays on a stack until its "}".
class Reader {
 public:
  explicit Reader(Text& doc) : doc_(doc) {}

  bool run() {
    std::size_t t = 0;
    while (t < doc_.tokens.size()) {
      if (code(t) == RIGHTBRACE) {
        if (open_.empty()) return false;
        Entry& e = doc_.entries[open_.back()];
        e.valueEnd = t + 1;
        e.value.end = e.range.end = doc_.tokens[t].range.end;
        doc_.owner[t] = open_.back();
        open_.pop_back();
        ++t;
        continue;
      }
      if (!entry(t)) return false;
    }
    return open_.empty();
  }

 private:
  // 0 beyond the last token, as at the end of the stream.
  int code(std::size_t t) const { return t < doc_.tokens.size() ? doc_.tokens[t].code : 0; }

  // Reads the entry that starts at token t and moves t past it, or into its body.
  bool entry(std::size_t& t) {
    const std::size_t index = doc_.entries.size();
    Entry e;
    e.parent = open_.empty() ? kNoEntry : open_.back();
    e.depth = open_.size();
    e.firstKey = t;
    while (isKey(code(t)))
      doc_.owner[t++] = index;
    e.keyCount = t - e.firstKey;
    if (e.keyCount == 0) return false;
    e.keys = {doc_.tokens[e.firstKey].range.begin, doc_.tokens[t - 1].range.end};
    if (code(t) == EQUAL) {
      if (e.keyCount != 1) return false;
      e.assignment = true;
      doc_.owner[t++] = index;
    }
    e.valueBegin = t;
    if (code(t) == LEFTBRACE) {
      // The body's end is filled in at its "}".
      e.kind = ValueKind::Block;
      e.value.begin = doc_.tokens[t].range.begin;
      e.range.begin = e.keys.begin;
      doc_.owner[t++] = index;
      open_.push_back(index);
      doc_.entries.push_back(e);
      return true;
    }
    if (!e.assignment) return false;
    if (code(t) == LEFTBRACKET) {
      if (!list(t, e, index)) return false;
    } else {
      const std::optional<Scalar> s = scalar(t);
      if (!s) return false;
      for (; t < s->end; ++t)
        doc_.owner[t] = index;
      e.kind = s->kind;
      e.valueEnd = t;
      e.value = s->range;
    }
    e.range = {e.keys.begin, e.value.end};
    doc_.entries.push_back(e);
    return true;
  }

  // Reads the list that opens at token t into e and moves t past its "]".
  bool list(std::size_t& t, Entry& e, std::size_t index) {
    e.kind = ValueKind::List;
    e.firstElement = doc_.elements.size();
    const std::size_t open = t;
    doc_.owner[t++] = index;
    while (code(t) != RIGHTBRACKET) {
      if (code(t) == COMMA || code(t) == COMMAEND) {
        doc_.owner[t++] = index;
        continue;
      }
      const std::optional<Scalar> s = scalar(t);
      if (!s) return false;
      for (; t < s->end; ++t)
        doc_.owner[t] = index;
      doc_.elements.push_back(*s);
    }
    doc_.owner[t++] = index;
    e.elementCount = doc_.elements.size() - e.firstElement;
    e.valueEnd = t;
    e.value = {doc_.tokens[open].range.begin, doc_.tokens[t - 1].range.end};
    return true;
  }

  // The scalar that starts at token t.
  std::optional<Scalar> scalar(std::size_t t) const {
    Scalar s;
    s.first = t;
    switch (code(t)) {
      case STRING:
        s.kind = ValueKind::String;
        break;
      case BOOL:
        s.kind = ValueKind::Boolean;
        break;
      case NULL_:
        s.kind = ValueKind::Null;
        break;
      default: {
        while (code(t) == MINUS)
          ++t;
        if (code(t) != NUMBER && code(t) != FLOAT) return std::nullopt;
        s.kind = code(t) == FLOAT ? ValueKind::Float : ValueKind::Integer;
        if (code(t + 1) == EPLUS || code(t + 1) == EMINUS) {
          if (code(t + 2) != NUMBER) return std::nullopt;
          s.kind = ValueKind::Float;
          t += 2;
        }
      }
    }
    s.end = t + 1;
    s.range = {doc_.tokens[s.first].range.begin, doc_.tokens[t].range.end};
    return s;
  }

  Text& doc_;
  std::vector<std::size_t> open_;  // the entries whose bodies are open, innermost last
};

// The tokens of the text's bytes [begin, end) with the comments before each, and the texts that
// keys stand for, as the lexer reads them (the pieces give the places, a lexer of its own the
// values, token for token). A stretch that does not start the text starts at a token, which
// the lexer then reads from `start`, its place. False when the two disagree, which a text that
// parses never makes them do.
bool readTokens(Text& doc, std::size_t begin, std::size_t end, TextPosition start) {
  ByteRange notes{0, 0};
  bool hasNotes = false;
  const std::optional<Error> err = cutPieces(doc.text.substr(begin, end - begin), [&](Piece p) {
    p.begin += begin;
    p.end += begin;
    if (p.kind == PieceKind::LineComment || p.kind == PieceKind::BlockComment) {
      if (!hasNotes) notes.begin = p.begin;
      notes.end = p.end;
      hasNotes = true;
    } else if (p.kind == PieceKind::Token) {
      const ByteRange range = tokenRange(doc.text, p);
      doc.tokens.push_back({range, hasNotes ? notes : ByteRange{p.begin, p.begin}, p.code, {}, {}});
      hasNotes = false;
    }
  });
  if (err) return false;
  doc.lexer = std::make_unique<tukLex>(doc.text.substr(0, end));
  if (begin > 0) {
    tukLex& lex = *doc.lexer;
    lex.pos = std::int64_t(begin);
    lex.line = lex.lastLine = start.line;
    lex.col = lex.lastCol = start.column - 1;
  }
  for (Token& token : doc.tokens) {
    tukSymType value;
    if (doc.lexer->Lex(&value) != token.code) return false;
    if (isKey(token.code)) token.value = value.str;
    token.pos = value.pos;
  }
  tukSymType value;
  return doc.lexer->Lex(&value) == 0;
}

// The entries of the text's bytes [begin, end), read as readTokens reads them.
std::optional<Text> read(std::string_view text, std::size_t begin, std::size_t end,
                         TextPosition start) {
  Text doc;
  doc.text = text;
  if (!readTokens(doc, begin, end, start)) return std::nullopt;
  doc.owner.assign(doc.tokens.size(), kNoEntry);
  if (!Reader(doc).run()) return std::nullopt;
  return doc;
}

}  // namespace

Text::Text() = default;
Text::Text(Text&&) noexcept = default;
Text& Text::operator=(Text&&) noexcept = default;
Text::~Text() = default;

std::size_t Text::tokenAt(std::size_t offset) const {
  const std::size_t t = tokensBefore(offset);
  return t < tokens.size() && tokens[t].range.begin <= offset ? t : tokens.size();
}

std::size_t Text::tokensBefore(std::size_t offset) const {
  const auto it = std::partition_point(
      tokens.begin(), tokens.end(), [&](const Token& token) { return token.range.end <= offset; });
  return std::size_t(it - tokens.begin());
}

std::size_t Text::tokenStartingAt(TextPosition pos) const {
  const auto before = [](const TextPosition& a, const TextPosition& b) {
    return a.line < b.line || (a.line == b.line && a.column < b.column);
  };
  const auto it = std::partition_point(tokens.begin(), tokens.end(),
                                       [&](const Token& token) { return before(token.pos, pos); });
  return it != tokens.end() && it->pos == pos ? std::size_t(it - tokens.begin()) : tokens.size();
}

const Scalar* Text::elementAt(const Entry& e, std::size_t t) const {
  const auto first = elements.begin() + std::ptrdiff_t(e.firstElement);
  const auto last = first + std::ptrdiff_t(e.elementCount);
  const auto it = std::partition_point(first, last, [&](const Scalar& s) { return s.end <= t; });
  return it != last && it->first <= t ? &*it : nullptr;
}

ByteRange Text::inside(const Entry& e) const {
  const std::size_t open = e.valueBegin;
  const std::size_t close = e.valueEnd - 1;
  const Token& first = tokens[open + 1];
  const Token& last = tokens[close];
  const std::size_t begin =
      first.notes.begin < first.notes.end ? first.notes.begin : first.range.begin;
  const std::size_t end =
      last.notes.begin < last.notes.end ? last.notes.end : tokens[close - 1].range.end;
  return begin < end ? ByteRange{begin, end}
                     : ByteRange{tokens[open].range.end, tokens[open].range.end};
}

std::size_t Text::timesGiven(std::size_t e) const {
  const Entry& entry = entries[e];
  const std::string_view key = tokens[entry.firstKey].value;
  return std::size_t(std::count_if(entries.begin(), entries.end(), [&](const Entry& other) {
    return other.parent == entry.parent && tokens[other.firstKey].value == key;
  }));
}

std::optional<Text> Read(std::string_view text) {
  if (Parse(text).err) return std::nullopt;
  return readParsed(text);
}

std::optional<Text> readParsed(std::string_view text) {
  return read(text, 0, text.size(), {});
}

std::optional<Text> readStretch(std::string_view text, std::size_t begin, std::size_t end,
                                TextPosition start) {
  return read(text, begin, end, start);
}

}  // namespace tuk::syntax
