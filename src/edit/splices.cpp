// Where an edit's bytes go: the splices of the document editor, worked out from the entries and
// the lines around them so that nothing outside them changes.
#include <string>

#include "edit/concat.hpp"
#include "edit/editor.hpp"
#include "edit/lines.hpp"
#include "edit/places.hpp"
#include "tuk/tokens.hpp"

namespace tuk {

namespace {

using syntax::Entry;
using syntax::kNoEntry;
using syntax::Scalar;

bool isComma(int code) {
  return code == COMMA || code == COMMAEND;
}

}  // namespace

std::string_view DocumentEditor::indentUnit() const {
  // The first entry on a line of its own inside a block that starts a line of its own: what its
  // indentation adds to the block's.
  for (const Entry& e : syntax_->entries) {
    if (e.parent == kNoEntry) continue;
    const Entry& up = syntax_->entries[e.parent];
    if (!edit::startsLine(text(), e.range.begin) || !edit::startsLine(text(), up.range.begin))
      continue;
    const std::string_view inner = edit::indentOf(text(), e.range.begin);
    const std::string_view outer = edit::indentOf(text(), up.range.begin);
    if (inner.size() > outer.size() && inner.starts_with(outer)) return inner.substr(outer.size());
  }
  // None among the entries read: the first line after one that opens a body, read from the
  // text's lines.
  for (std::size_t nl = text().find('\n'); nl != std::string_view::npos;
       nl = text().find('\n', nl + 1)) {
    const std::string_view line =
        text().substr(edit::lineStart(text(), nl), nl - edit::lineStart(text(), nl));
    const std::size_t last = line.find_last_not_of(" \t\r");
    if (last == std::string_view::npos || line[last] != '{') continue;
    const std::string_view outer = edit::indentOf(text(), nl);
    const std::string_view inner = edit::indentOf(text(), nl + 1);
    if (inner.size() > outer.size() && inner.starts_with(outer)) return inner.substr(outer.size());
  }
  return "  ";
}

DocumentEditor::Splice DocumentEditor::entryRemoval(std::size_t index) const {
  const Entry& e = syntax_->entries[index];
  const auto& tokens = syntax_->tokens;
  const std::size_t prevEnd = e.firstKey > 0 ? tokens[e.firstKey - 1].range.end : 0;
  const std::size_t gapEnd = e.valueEnd < tokens.size() ? tokens[e.valueEnd].range.begin : readEnd_;
  const std::size_t lineEnd = edit::lineEndIn(text(), e.range.end, gapEnd);
  if (edit::startsLine(text(), e.range.begin)) {
    if (lineEnd == std::string_view::npos) return {e.range.begin, gapEnd, {}};
    // Its lines go, with the comment lines right above it, and a blank line after them when
    // one stands before them too.
    const std::size_t start =
        edit::commentLinesAbove(text(), edit::lineStart(text(), e.range.begin), prevEnd);
    const std::size_t blank = edit::blankLineAt(text(), lineEnd);
    const bool blankBefore =
        start == 0 || edit::blankLineAt(text(), edit::lineStart(text(), start - 1)) == start;
    return {start, blankBefore && blank != std::string_view::npos ? blank : lineEnd, {}};
  }
  // After something else on its line: it goes with the blanks before it (up to a comment,
  // which stays), and with the rest of its line when it ends it (its comment), the line end
  // kept.
  const syntax::ByteRange notes = tokens[e.firstKey].notes;
  const std::size_t begin = notes.begin < notes.end ? notes.end : prevEnd;
  std::size_t end = e.range.end;
  if (lineEnd != std::string_view::npos) {
    end = lineEnd;
    if (end > 0 && text()[end - 1] == '\n') --end;
    if (end > 0 && text()[end - 1] == '\r') --end;
  }
  return {begin, end, {}};
}

DocumentEditor::Splice DocumentEditor::elementRemoval(const Entry& list, std::size_t i) const {
  const auto& tokens = syntax_->tokens;
  const Scalar* elements = &syntax_->elements[list.firstElement];
  const Scalar& s = elements[i];
  if (list.elementCount == 1) {
    // The list keeps its brackets and nothing between them.
    return {tokens[list.valueBegin].range.end, tokens[list.valueEnd - 1].range.begin, {}};
  }
  // The element's comma, if it has one, and the gap up to the next token.
  std::size_t after = s.range.end;
  std::size_t next = s.end;
  if (isComma(tokens[next].code)) after = tokens[next++].range.end;
  const std::size_t lineEnd = edit::lineEndIn(text(), after, tokens[next].range.begin);
  if (edit::startsLine(text(), s.range.begin) && lineEnd != std::string_view::npos) {
    const std::size_t start = edit::lineStart(text(), s.range.begin);
    const syntax::Token& comma = tokens[s.first - 1];
    if (i + 1 == list.elementCount && comma.range.end < tokens[s.first].notes.end) {
      // A comma with a comment after it wants another element: with the last one gone, the
      // comma before it goes too, the comment staying.
      return {comma.range.begin, lineEnd,
              std::string(text().substr(comma.range.end, start - comma.range.end))};
    }
    return {start, lineEnd, {}};
  }
  if (i + 1 < list.elementCount) {
    if (lineEnd != std::string_view::npos) {
      // It ends a line that it shares with what is before it: it goes with the blanks before it
      // and the rest of its line (its comment), the line end kept.
      const syntax::ByteRange before = tokens[s.first].notes;
      std::size_t end = lineEnd;
      if (end > 0 && text()[end - 1] == '\n') --end;
      if (end > 0 && text()[end - 1] == '\r') --end;
      return {before.begin < before.end ? before.end : tokens[s.first - 1].range.end, end, {}};
    }
    // Up to the comments after its comma, which stand before the next element and stay with it.
    const syntax::ByteRange notes = tokens[next].notes;
    return {s.range.begin, notes.begin < notes.end ? notes.begin : tokens[next].range.begin, {}};
  }
  // The last element goes with the comma before it. Comments around that comma stay with the
  // element before, up to the last line end between the comma and the element: what follows
  // it, on the element's own line, goes with the element.
  const syntax::Token& comma = tokens[s.first - 1];
  const std::size_t begin =
      comma.notes.begin < comma.notes.end ? comma.notes.end : elements[i - 1].range.end;
  const std::size_t kept = edit::lastLineEndIn(text(), comma.range.end, s.range.begin);
  return {begin, s.range.end, std::string(text().substr(comma.range.end, kept - comma.range.end))};
}

DocumentEditor::Splice DocumentEditor::elementInsertion(const Entry& list, std::size_t i,
                                                        std::string_view v) const {
  const auto& tokens = syntax_->tokens;
  const std::string_view nl = edit::newlineOf(text());
  if (list.elementCount == 0) {
    const std::size_t open = tokens[list.valueBegin].range.end;
    const std::size_t close = tokens[list.valueEnd - 1].range.begin;
    const bool blank =
        text().substr(open, close - open).find_first_not_of(" \t") == std::string_view::npos;
    return {open, blank ? close : open, std::string(v)};
  }
  const Scalar* elements = &syntax_->elements[list.firstElement];
  if (i < list.elementCount) {
    const Scalar& s = elements[i];
    if (edit::startsLine(text(), s.range.begin)) {
      const std::size_t start = edit::lineStart(text(), s.range.begin);
      return {start, start, edit::concat({edit::indentOf(text(), s.range.begin), v, ",", nl})};
    }
    return {s.range.begin, s.range.begin, edit::concat({v, ", "})};
  }
  const Scalar& last = elements[list.elementCount - 1];
  const std::size_t comma = last.end;
  const bool ownLines = edit::startsLine(text(), last.range.begin);
  const std::string indent(edit::indentOf(text(), last.range.begin));
  if (!isComma(tokens[comma].code)) {
    return {last.range.end, last.range.end,
            ownLines ? edit::concat({",", nl, indent, v}) : edit::concat({", ", v})};
  }
  // After a last comma: the new element takes one too.
  const std::size_t after = tokens[comma].range.end;
  const std::size_t lineEnd = edit::lineEndIn(text(), after, tokens[comma + 1].range.begin);
  if (ownLines && lineEnd != std::string_view::npos) {
    return {lineEnd, lineEnd, edit::concat({indent, v, ",", nl})};
  }
  return {after, after, edit::concat({" ", v, ","})};
}

DocumentEditor::Splice DocumentEditor::appendToBody(std::size_t e, std::string_view entry) const {
  const std::string_view nl = edit::newlineOf(text());
  const std::vector<std::size_t> children = edit::childrenOf(*syntax_, e);
  if (!children.empty()) return insertAfter(children.back(), entry);
  if (e == kNoEntry) {
    // A text with no entries: the entry goes at its end, on a line of its own.
    std::string add;
    if (!text().empty() && text().back() != '\n') add += nl;
    add += edit::indentLines(entry, "", nl);
    add += nl;
    return {text().size(), text().size(), add};
  }
  const Entry& block = syntax_->entries[e];
  const std::size_t open = syntax_->tokens[block.valueBegin].range.end;
  const std::size_t close = syntax_->tokens[block.valueEnd - 1].range.begin;
  const std::string outer(edit::indentOf(text(), block.range.begin));
  const std::string inner = edit::concat({outer, indentUnit()});
  const std::string lines = edit::indentLines(entry, inner, nl);
  if (edit::startsLine(text(), close)) {
    // Comment lines inside: the entry goes on a line of its own before the "}".
    const std::size_t start = edit::lineStart(text(), close);
    return {start, start, edit::concat({inner, lines, nl})};
  }
  if (text().substr(open, close - open).find_first_not_of(" \t") == std::string_view::npos) {
    // An empty body on one line opens over lines of its own.
    return {open, close, edit::concat({nl, inner, lines, nl, outer})};
  }
  return {close, close, edit::concat({lines, " "})};
}

DocumentEditor::Splice DocumentEditor::insertAfter(std::size_t index,
                                                   std::string_view entry) const {
  const Entry& e = syntax_->entries[index];
  const auto& tokens = syntax_->tokens;
  const std::string_view nl = edit::newlineOf(text());
  const std::size_t gapEnd = e.valueEnd < tokens.size() ? tokens[e.valueEnd].range.begin : readEnd_;
  const std::size_t lineEnd = edit::lineEndIn(text(), e.range.end, gapEnd);
  const std::string indent(edit::indentOf(text(), e.range.begin));
  if (lineEnd == std::string_view::npos) {
    // Packed on a line with more: the entry follows it on that line.
    return {e.range.end, e.range.end, edit::concat({" ", edit::indentLines(entry, indent, nl)})};
  }
  const std::string lines = edit::indentLines(entry, indent, nl);
  if (lineEnd == text().size() && (text().empty() || text().back() != '\n')) {
    // The last line of a text that ends without a line end.
    return {lineEnd, lineEnd, edit::concat({nl, indent, lines})};
  }
  return {lineEnd, lineEnd, edit::concat({indent, lines, nl})};
}

DocumentEditor::Splice DocumentEditor::splitSection(std::size_t index, std::size_t key,
                                                    std::string_view entry) const {
  const Entry& e = syntax_->entries[index];
  const auto& tokens = syntax_->tokens;
  const std::size_t keyEnd = tokens[e.firstKey + key].range.end;
  const std::size_t rest = tokens[e.firstKey + key + 1].range.begin;
  // What stands between the key and the next stays, the brace put in before it; over lines,
  // blanks alone give way to a line end.
  const std::string_view gap = text().substr(keyEnd, rest - keyEnd);
  const bool blankGap = gap.find_first_not_of(" \t\r\n") == std::string_view::npos;
  const std::string_view section = text().substr(rest, e.range.end - rest);
  if (gap.find('\n') == std::string_view::npos && section.find('\n') == std::string_view::npos &&
      entry.find('\n') == std::string_view::npos) {
    return {keyEnd, e.range.end, edit::concat({" {", gap, section, " ", entry, " }"})};
  }
  // Over lines: the rest of the section and the entry one level in.
  const std::string_view nl = edit::newlineOf(text());
  const std::string_view unit = indentUnit();
  const std::string_view outer = edit::indentOf(text(), e.range.begin);
  const std::string inner = edit::concat({outer, unit});
  return {
      keyEnd, e.range.end,
      edit::concat({" {", blankGap ? edit::concat({nl, inner}) : edit::indentLines(gap, unit, nl),
                    edit::indentLines(section, unit, nl), nl, inner,
                    edit::indentLines(entry, inner, nl), nl, outer, "}"})};
}

}  // namespace tuk
