#include "lsp/folding.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "tuk/lossless.hpp"
#include "tuk/tokens.hpp"

namespace tuk::lsp {

namespace {

// The line ends in [begin, end) of text; a "\r" at end - 1 counts when no "\n" follows it.
std::size_t lineEnds(std::string_view text, std::size_t begin, std::size_t end) {
  std::size_t n = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++n;
  }
  return n;
}

// Walks the pieces once, counting lines as it goes, with the braces and brackets that are open
// on a stack of their own.
class Folder {
 public:
  explicit Folder(std::string_view text) : text_(text) {}

  void take(const Piece& p) {
    const std::size_t line = line_;
    line_ += lineEnds(text_, p.begin, p.end);
    switch (p.kind) {
      case PieceKind::Newline:
        lineStart_ = true;
        return;
      case PieceKind::Blank:
        return;
      case PieceKind::LineComment:
        lineComment(p, line);
        lineStart_ = false;
        return;
      case PieceKind::BlockComment:
        add({p.begin, p.end}, line, line_, "comment");
        break;
      case PieceKind::Token:
        token(p, line);
        break;
      case PieceKind::Nul:
      case PieceKind::Unread:
        break;
    }
    endRun();
    lineStart_ = false;
  }

  std::vector<Fold> finish() {
    endRun();
    std::sort(folds_.begin(), folds_.end(), [](const Fold& a, const Fold& b) {
      return a.range.begin < b.range.begin ||
             (a.range.begin == b.range.begin && a.range.end > b.range.end);
    });
    return std::move(folds_);
  }

 private:
  struct Open {
    std::size_t begin;
    std::size_t line;
    int code;
  };

  void token(const Piece& p, std::size_t line) {
    switch (p.code) {
      case LEFTBRACE:
      case LEFTBRACKET:
        open_.push_back({p.begin, line, p.code});
        return;
      case RIGHTBRACE:
        // Lists hold no bodies: a list still open here was never closed.
        while (!open_.empty() && open_.back().code == LEFTBRACKET)
          open_.pop_back();
        close(LEFTBRACE, p, line);
        return;
      case RIGHTBRACKET:
        close(LEFTBRACKET, p, line);
        return;
      case STRING:
        if (text_.substr(p.begin, 2) == "<<") heredoc(p, line);
        return;
      default:
        return;
    }
  }

  void close(int opener, const Piece& p, std::size_t line) {
    if (open_.empty() || open_.back().code != opener) return;
    add({open_.back().begin, p.end}, open_.back().line, line, "");
    open_.pop_back();
  }

  // A heredoc's piece goes on over the line end after its end marker, which its fold leaves out.
  void heredoc(const Piece& p, std::size_t line) {
    std::size_t end = p.end;
    if (end > p.begin + 2 && text_[end - 1] == '\n') --end;
    if (end > p.begin + 2 && text_[end - 1] == '\r') --end;
    add({p.begin, end}, line, line + lineEnds(text_, p.begin, end), "");
  }

  // A line comment alone on its line, right below another, joins its run.
  void lineComment(const Piece& p, std::size_t line) {
    if (!lineStart_) {
      endRun();
      return;
    }
    if (runCount_ > 0 && line == runLine_ + 1) {
      ++runCount_;
    } else {
      endRun();
      runBegin_ = p.begin;
      runCount_ = 1;
    }
    runLine_ = line;
    runEnd_ = p.end;
  }

  void endRun() {
    if (runCount_ >= 2) folds_.push_back({{runBegin_, runEnd_}, "comment"});
    runCount_ = 0;
  }

  void add(ByteRange range, std::size_t first, std::size_t last, const char* kind) {
    if (last > first) folds_.push_back({range, kind});
  }

  std::string_view text_;
  std::size_t line_ = 0;    // the line that the next piece starts on
  bool lineStart_ = true;   // nothing but blanks since the line started
  std::vector<Open> open_;  // braces and brackets without their partners yet
  std::size_t runBegin_ = 0;
  std::size_t runEnd_ = 0;
  std::size_t runLine_ = 0;  // the line of the run's last comment
  std::size_t runCount_ = 0;
  std::vector<Fold> folds_;
};

}  // namespace

std::vector<Fold> foldingRanges(std::string_view text) {
  Folder folder(text);
  if (cutPieces(text, [&](const Piece& p) { folder.take(p); })) return {};
  return folder.finish();
}

}  // namespace tuk::lsp
