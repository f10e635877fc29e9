#include "edit/lines.hpp"

#include <optional>
#include <vector>

#include "tuk/lossless.hpp"

namespace tuk::edit {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::size_t lineStart(std::string_view text, std::size_t offset) {
  const std::size_t nl = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
  return nl == std::string_view::npos ? 0 : nl + 1;
}

bool startsLine(std::string_view text, std::size_t offset) {
  for (std::size_t i = lineStart(text, offset); i < offset; ++i) {
    if (!isBlank(text[i])) return false;
  }
  return true;
}

std::string_view indentOf(std::string_view text, std::size_t offset) {
  const std::size_t start = lineStart(text, offset);
  std::size_t end = start;
  while (end < text.size() && isBlank(text[end]))
    ++end;
  return text.substr(start, end - start);
}

std::size_t lineEndIn(std::string_view text, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    const std::string_view rest = text.substr(i, to - i);
    if (rest.starts_with("/*")) {
      const std::size_t close = rest.find("*/", 2);
      if (close == std::string_view::npos) return std::string_view::npos;
      i += close + 1;
    } else if (rest.starts_with("#") || rest.starts_with("//")) {
      const std::size_t nl = rest.find('\n');
      if (nl != std::string_view::npos) return i + nl + 1;
      return to == text.size() ? to : std::string_view::npos;
    } else if (text[i] == '\n') {
      return i + 1;
    }
  }
  return to == text.size() ? to : std::string_view::npos;
}

std::size_t lastLineEndIn(std::string_view text, std::size_t from, std::size_t to) {
  // The gap holds white space and comments alone: its pieces are what the lexer reads, a "#"
  // inside a block comment being none.
  std::size_t last = from;
  cutPieces(text.substr(from, to - from), [&](const Piece& p) {
    if (p.kind == PieceKind::Newline) last = from + p.end;
  });
  return last;
}

std::size_t commentLinesAbove(std::string_view text, std::size_t start, std::size_t floor) {
  // The gap holds white space and comments alone: cut on its own, it gives the comments the
  // lexer reads, a "/*" inside a block comment being no comment of its own.
  const std::string_view gap = text.substr(floor, start - floor);
  std::vector<Piece> pieces = cutPieces(gap).pieces;
  // Walk its lines up from the last; a line is [first piece, its newline].
  std::size_t first = start;
  std::size_t end = pieces.size();
  while (end > 0) {
    std::size_t begin = end - 1;  // the line's newline
    if (pieces[begin].kind != PieceKind::Newline) break;
    bool comment = false;
    bool other = false;
    while (begin > 0 && pieces[begin - 1].kind != PieceKind::Newline) {
      const Piece& p = pieces[--begin];
      if (p.kind == PieceKind::LineComment ||
          (p.kind == PieceKind::BlockComment &&
           gap.substr(p.begin, p.end - p.begin).find('\n') == std::string_view::npos)) {
        comment = true;
      } else if (p.kind != PieceKind::Blank) {
        other = true;
      }
    }
    // A line that starts the gap but not its line follows a token.
    const bool wholeLine = begin > 0 || floor == 0 || text[floor - 1] == '\n';
    if (!comment || other || !wholeLine) break;
    first = floor + pieces[begin].begin;
    end = begin;
  }
  return first;
}

std::size_t blankLineAt(std::string_view text, std::size_t start) {
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] == '\n') return i + 1;
    if (!isBlank(text[i]) && text[i] != '\r') return std::string_view::npos;
  }
  return std::string_view::npos;
}

std::string_view newlineOf(std::string_view text) {
  const std::size_t nl = text.find('\n');
  return nl != std::string_view::npos && nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
}

std::string indentLines(std::string_view text, std::string_view indent, std::string_view newline) {
  std::string out;
  // The indentation of a line is written with what it holds: an empty line gets none.
  bool lineOpen = false;
  cutPieces(text, [&](const Piece& p) {
    const std::string_view piece = text.substr(p.begin, p.end - p.begin);
    if (lineOpen && p.kind != PieceKind::Newline && piece != "\r") out += indent;
    lineOpen = false;
    if (p.kind == PieceKind::Newline) {
      if (!out.empty() && out.back() == '\r') out.pop_back();
      out += newline;
      lineOpen = true;
    } else {
      out += piece;
      // A heredoc's token runs on over the line end after its end marker.
      lineOpen = p.kind == PieceKind::Token && piece.ends_with('\n');
    }
  });
  if (lineOpen) out += indent;
  return out;
}

}  // namespace tuk::edit
