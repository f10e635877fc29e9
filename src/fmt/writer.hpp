#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fmt/comment.hpp"
#include "fmt/end_comments.hpp"
#include "tuk/lossless.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

// Builds formatted text a word at a time, indenting each line as its first word is written, and
// lines up the comments at the ends of its lines when it is done.
class FmtWriter {
 public:
  // Indentation stops growing at this level, so that the text stays linear in the input.
  static constexpr std::size_t kMaxIndent = 32;
  // The columns that a list or a body kept on one line may take. A line wider than this before
  // its end-of-line comment does not line that comment up with the others.
  static constexpr std::size_t kWidth = 100;

  // The columns that the indentation of a level takes.
  static std::size_t indentWidth(std::size_t level) { return 2 * std::min(level, kMaxIndent); }

  // Appends text, after the indentation when it starts a line.
  void word(std::string_view text) {
    if (text.empty()) return;
    startLine();
    out_ += text;
    advance(text);
    lineStart_ = text.back() == '\n';
    endComment_.reset();  // the comments before it do not end the line
  }
  // Appends n spaces (after a word, so never at a line start).
  void pad(std::size_t n) {
    out_.append(n, ' ');
    column_ += n;
  }
  // One space between two words on a line.
  void space() {
    if (lineStart_) return;
    out_ += ' ';
    ++column_;
  }
  // Appends a comment as the layout writes it; a line comment ends the line.
  void comment(std::string_view text, PieceKind kind) {
    startLine();
    const std::size_t start = out_.size();
    appendComment(out_, text, kind);
    advance(std::string_view(out_).substr(start));
    lineStart_ = false;
    if (kind == PieceKind::LineComment) newline();
  }
  // Appends a comment after a space, where it ends the line unless a word follows it there. The
  // first of those on a line is lined up with those of the lines around it (see finish).
  void endComment(std::string_view text, PieceKind kind) {
    if (!lineStart_ && !endComment_) {
      endComment_ = EndComment{out_.size() + 1, line_, column_, lineGroup_};
    }
    space();
    comment(text, kind);
  }
  // Ends the current line, unless nothing stands on it yet.
  void newline() {
    // An end-of-line comment that took more than its line does not line up.
    if (endComment_ && endComment_->line == line_) endComments_.push_back(*endComment_);
    endComment_.reset();
    if (!lineStart_) {
      out_ += '\n';
      ++line_;
      column_ = 0;
    }
    lineStart_ = true;
  }
  // Ends the current line and leaves an empty one.
  void blankLine() {
    newline();
    out_ += '\n';
    ++line_;
  }
  // The level of the lines that start from now on.
  void indent(std::size_t level) { indent_ = level; }
  // The next line starts without indentation, whatever the level.
  void noIndentOnce() { noIndent_ = true; }
  // The lines that start from now on belong to another body or list: their end-of-line comments
  // do not line up with those before.
  void newGroup() { ++group_; }

  bool atLineStart() const { return lineStart_; }
  // The columns that the current line takes so far.
  std::size_t column() const { return column_; }
  // The text, with the end-of-line comments lined up; the writer is spent.
  std::string finish() {
    newline();
    return lineUpEndComments(std::move(out_), endComments_, kWidth);
  }

 private:
  void startLine() {
    if (!lineStart_) return;
    if (!noIndent_) {
      out_.append(indentWidth(indent_), ' ');
      column_ = indentWidth(indent_);
    }
    noIndent_ = false;
    lineGroup_ = group_;
  }
  // Counts the lines and columns of text just appended.
  void advance(std::string_view text) {
    const std::size_t lastNewline = text.rfind('\n');
    if (lastNewline == std::string_view::npos) {
      column_ += utf8::count(text);
      return;
    }
    line_ += std::size_t(std::count(text.begin(), text.end(), '\n'));
    column_ = utf8::count(text.substr(lastNewline + 1));
  }

  std::string out_;
  std::size_t indent_ = 0;
  bool lineStart_ = true;
  bool noIndent_ = false;
  std::size_t line_ = 0;    // lines ended so far
  std::size_t column_ = 0;  // columns of the current line
  std::size_t group_ = 0;
  std::size_t lineGroup_ = 0;             // the group of the current line
  std::optional<EndComment> endComment_;  // the current line's first end-of-line comment
  std::vector<EndComment> endComments_;
};

}  // namespace tuk
