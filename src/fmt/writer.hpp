#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "fmt/comment.hpp"
#include "tuk/lossless.hpp"

namespace tuk {

// Builds formatted text a word at a time, indenting each line as its first word is written.
class FmtWriter {
 public:
  // Indentation stops growing at this level, so that the text stays linear in the input.
  static constexpr std::size_t kMaxIndent = 32;

  // The columns that the indentation of a level takes.
  static std::size_t indentWidth(std::size_t level) { return 2 * std::min(level, kMaxIndent); }

  // Appends text, after the indentation when it starts a line.
  void word(std::string_view text) {
    if (text.empty()) return;
    startLine();
    out_ += text;
    lineStart_ = text.back() == '\n';
  }
  // Appends n spaces (after a word, so never at a line start).
  void pad(std::size_t n) { out_.append(n, ' '); }
  // One space between two words on a line.
  void space() {
    if (!lineStart_) out_ += ' ';
  }
  // Appends a comment as the layout writes it; a line comment ends the line.
  void comment(std::string_view text, PieceKind kind) {
    startLine();
    appendComment(out_, text, kind);
    lineStart_ = false;
    if (kind == PieceKind::LineComment) newline();
  }
  // Ends the current line, unless nothing stands on it yet.
  void newline() {
    if (!lineStart_) out_ += '\n';
    lineStart_ = true;
  }
  // Ends the current line and leaves an empty one.
  void blankLine() {
    newline();
    out_ += '\n';
  }
  // The level of the lines that start from now on.
  void indent(std::size_t level) { indent_ = level; }
  // The next line starts without indentation, whatever the level.
  void noIndentOnce() { noIndent_ = true; }

  bool atLineStart() const { return lineStart_; }
  std::string& text() { return out_; }

 private:
  void startLine() {
    if (!lineStart_) return;
    if (!noIndent_) out_.append(indentWidth(indent_), ' ');
    noIndent_ = false;
  }

  std::string out_;
  std::size_t indent_ = 0;
  bool lineStart_ = true;
  bool noIndent_ = false;
};

}  // namespace tuk
