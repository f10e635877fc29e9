#include "fmt/comment.hpp"

namespace tuk {

void appendComment(std::string& out, std::string_view text, PieceKind kind) {
  if (kind == PieceKind::LineComment) {
    // A line comment starts with "#" or "/", so something is always left.
    out += text.substr(0, text.find_last_not_of(" \t\r\v\f") + 1);
    return;
  }
  // The carriage returns before each newline go, however many.
  for (std::size_t nl = text.find('\n'); nl != std::string_view::npos; nl = text.find('\n')) {
    std::size_t end = nl;
    while (end > 0 && text[end - 1] == '\r')
      --end;
    out += text.substr(0, end);
    out += '\n';
    text.remove_prefix(nl + 1);
  }
  out += text;
}

std::string commentsOf(std::string_view text) {
  std::string out;
  cutPieces(text, [&](const Piece& p) {
    if (p.kind != PieceKind::LineComment && p.kind != PieceKind::BlockComment) return;
    // Each comment after its length, so that no two sequences of comments give one string.
    const std::size_t start = out.size();
    out.append(sizeof(std::size_t), '\0');
    appendComment(out, text.substr(p.begin, p.end - p.begin), p.kind);
    const std::size_t length = out.size() - start;
    out.replace(start, sizeof length, reinterpret_cast<const char*>(&length), sizeof length);
  });
  return out;
}

}  // namespace tuk
