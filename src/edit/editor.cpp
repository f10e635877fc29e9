#include "edit/editor.hpp"

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

#include "edit/concat.hpp"
#include "edit/fragment.hpp"
#include "edit/heredoc.hpp"
#include "edit/intent.hpp"
#include "edit/lines.hpp"
#include "edit/read_syntax.hpp"
#include "tree/access_error.hpp"
#include "tuk/format.hpp"
#include "tuk/literal.hpp"
#include "tuk/tokens.hpp"
#include "tuk/value_type.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

using syntax::Entry;
using syntax::kNoEntry;
using syntax::Scalar;

// The steps of a path as a person reads them: "service" > "web" > "port".
std::string pathText(std::span<const std::string_view> path) {
  std::string out;
  for (const std::string_view step : path) {
    if (!out.empty()) out += " > ";
    out += Quote(step);
  }
  return out;
}

// A node's kind in words, for errors.
std::string_view kindOf(const Object& node) {
  return kindWords(node.Type);
}

bool isBody(const Object& node) {
  return node.Type == ValueTypeObject;
}

}  // namespace

const std::vector<const Object*>& DocumentEditor::topLevel() {
  if (!topLevelRead_) {
    topLevel_ = edit::entriesInTextOrder(doc_.Root());
    topLevelRead_ = true;
  }
  return topLevel_;
}

std::size_t DocumentEditor::topLevelOf(const Object& node) {
  const std::vector<const Object*>& top = topLevel();
  if (&node == &doc_.Root() || top.empty()) return top.size() - 1;
  // The last entry of the top level that starts before the node, or at it.
  const auto after = std::partition_point(top.begin(), top.end(), [&](const Object* o) {
    return o->Line < node.Line || (o->Line == node.Line && o->Column <= node.Column);
  });
  return after == top.begin() ? 0 : std::size_t(after - top.begin()) - 1;
}

std::vector<const Object*> DocumentEditor::lineageOf(const Object& node) {
  if (&node == &doc_.Root()) return {&node};
  const std::vector<const Object*>& top = topLevel();
  if (top.empty()) return {};
  std::vector<const Object*> line = edit::lineage(*top[topLevelOf(node)], node);
  if (!line.empty()) line.insert(line.begin(), &doc_.Root());
  return line;
}

bool DocumentEditor::readAround(const Object& node) {
  const std::vector<const Object*>& top = topLevel();
  if (top.empty()) {
    if (!syntax_) syntax_ = syntax::readParsed(text());
    readEnd_ = text().size();
    return syntax_.has_value();
  }
  // The entry of the top level that holds the node (the last one, for the root), with the one
  // before it, whose end is where comments above it may start, and up to the one after it.
  const std::size_t at = topLevelOf(node);
  if (syntax_ && read_ == at) return true;
  read_ = at;
  if (lineStarts_.empty()) {
    lineStarts_.push_back(0);
    for (std::size_t nl = text().find('\n'); nl != std::string_view::npos;
         nl = text().find('\n', nl + 1))
      lineStarts_.push_back(nl + 1);
  }
  const auto offsetOf = [&](const Object& o) {
    const std::size_t line = std::min<std::size_t>(o.Line, lineStarts_.size()) - 1;
    std::size_t offset = lineStarts_[line];
    for (std::uint32_t c = 1; c < o.Column && offset < text().size(); ++c)
      offset += utf8::decode(text().substr(offset)).len;
    return offset;
  };
  const std::size_t begin = at > 0 ? offsetOf(*top[at - 1]) : 0;
  const TextPosition start =
      at > 0 ? TextPosition{top[at - 1]->Line, top[at - 1]->Column} : TextPosition{};
  const std::size_t end = at + 1 < top.size() ? offsetOf(*top[at + 1]) : text().size();
  syntax_ = syntax::readStretch(text(), begin, end, start);
  readEnd_ = end;
  // A place that does not lead to an entry's start (a position clamped in a text of more than
  // 2^32 lines) reads the whole text.
  if (!syntax_ || (at > 0 && syntax_->tokens.front().pos != start)) {
    syntax_ = syntax::readParsed(text());
    readEnd_ = text().size();
  }
  return syntax_.has_value();
}

EditError DocumentEditor::find(const Object& node, edit::Place& place) {
  if (!readAround(node)) return "the document's text cannot be read into entries";
  const std::optional<edit::Place> found = edit::placeOf(*syntax_, doc_.Root(), node);
  if (!found) return "the node is not one of this document's tree";
  place = *found;
  return std::nullopt;
}

EditError DocumentEditor::target(const Object& from, std::span<const std::string_view> path,
                                 const Object*& node, edit::Place& place) {
  if (path.empty() && &from == &doc_.Root()) return "the path is empty: it names no entry";
  node = path.empty() ? &from : from.Walk(path).node;
  if (!node) return "not found: " + pathText(path);
  if (path.empty() && lineageOf(from).empty()) return "the node is not one of this document's tree";
  return find(*node, place);
}

namespace {

edit::Intent valueIntent(const Object& value) {
  edit::Intent intent;
  intent.value = &value;
  return intent;
}

}  // namespace

EditError DocumentEditor::set(const Object& from, std::span<const std::string_view> path,
                              const ValueText& v) {
  if (!v.error().empty()) return v.error();
  if (path.empty()) {
    const Object* node = nullptr;
    edit::Place place;
    if (EditError err = target(from, path, node, place)) return err;
    return replaceValue(*node, place, v);
  }
  if (lineageOf(from).empty()) return "the node is not one of this document's tree";
  const PathEnd end = from.Walk(path);
  if (end.node) {
    edit::Place place;
    if (EditError err = find(*end.node, place)) return err;
    return replaceValue(*end.node, place, v);
  }
  const Object* reached = end.steps == 0 ? &from : from.Walk(path.first(end.steps)).node;
  if (!reached) return "not found: " + pathText(path.first(end.steps));
  if (!isBody(*reached)) {
    std::string why = "cannot set " + pathText(path) + ": ";
    why += end.steps == 0 ? std::string("the node it starts from") : Quote(path[end.steps - 1]);
    why += " is ";
    why += kindOf(*reached);
    why += reached->Type == ValueTypeList ? " with no element " + Quote(path[end.steps])
                                          : ", which holds no keys";
    return why;
  }
  return addEntry(*reached, path.subspan(end.steps), v);
}

EditError DocumentEditor::add(const Object& from, std::span<const std::string_view> path,
                              const ValueText& v) {
  if (!v.error().empty()) return v.error();
  if (path.empty()) return "the path is empty: it names no entry";
  if (lineageOf(from).empty()) return "the node is not one of this document's tree";
  const std::span<const std::string_view> block = path.first(path.size() - 1);
  if (block.empty()) {
    if (!isBody(from)) {
      return "cannot add " + pathText(path) + ": the node it starts from is " +
             std::string(kindOf(from)) + ", which holds no keys";
    }
    return addEntry(from, path, v);
  }
  const PathEnd end = from.Walk(block);
  if (!end.node) return set(from, path, v);  // the block is made with the entry
  if (!isBody(*end.node)) {
    return "cannot add " + pathText(path) + ": " + Quote(block.back()) + " is " +
           std::string(kindOf(*end.node)) + ", which holds no keys";
  }
  return addEntry(*end.node, path.last(1), v);
}

EditError DocumentEditor::replaceValue(const Object& node, const edit::Place& place,
                                       const ValueText& v) {
  const edit::Fragment value = edit::parseValue(v.text());
  if (!value.node) return value.error;
  // A text set in place of a heredoc is written as one again, where one holds it.
  const std::string_view old =
      syntax_->source(place.element ? place.element->range : syntax_->entries[place.entry].value);
  const auto* newText = std::get_if<std::string_view>(&value.node->Value);
  const std::string text = value.node->Type == ValueTypeString && newText
                               ? edit::keptHeredoc(old, v.text(), *newText).value_or(v.text())
                               : v.text();
  Splice s;
  if (place.element) {
    if (value.node->Type == ValueTypeList || value.node->Type == ValueTypeObject) {
      return "a list holds numbers, strings, booleans and null, not " +
             std::string(kindOf(*value.node));
    }
    s = {place.element->range.begin, place.element->range.end, text};
    return commit(s, node, valueIntent(*value.node));
  }
  const Entry& e = syntax_->entries[place.entry];
  const std::string indented = edit::indentLines(text, edit::indentOf(this->text(), e.range.begin),
                                                 edit::newlineOf(this->text()));
  const syntax::Token& key = syntax_->tokens[e.firstKey + place.key];
  if (place.key + 1 == e.keyCount &&
      (e.assignment || e.keyCount == 1 || value.node->Type == ValueTypeObject)) {
    // The entry's own value: a body keeps its braces' place, a section of one key gets an "=".
    s = {e.value.begin, e.value.end,
         e.assignment || value.node->Type == ValueTypeObject ? indented
                                                             : edit::concat({"= ", indented})};
  } else if (place.key == 0) {
    // The first key of a section: the entry becomes an assignment.
    s = {e.range.begin, e.range.end, edit::concat({syntax_->source(key.range), " = ", indented})};
  } else {
    // A later key of a section: the keys before it keep a body that holds it alone.
    s = {key.range.begin, e.range.end,
         edit::concat({"{ ", syntax_->source(key.range), " = ", indented, " }"})};
  }
  return commit(s, node, valueIntent(*value.node));
}

EditError DocumentEditor::addEntry(const Object& reached, std::span<const std::string_view> missing,
                                   const ValueText& v) {
  const edit::Fragment value = edit::parseValue(v.text());
  if (!value.node) return value.error;
  edit::Place place;
  if (EditError err = find(reached, place)) return err;

  // The new entry: the keys that lead to the value's block as a section, the last key given the
  // value.
  std::string header;
  for (const std::string_view step : missing.first(missing.size() - 1)) {
    AppendTukKey(header, step);
    header += ' ';
  }
  // A key of a section header before its last (a of a b { }) has no body of its own to take the
  // entry: the header is split there, and the body it gets holds the rest of the section and the
  // entry. A section of its own after it would be one more block of that key, not this one.
  const bool ownBody =
      place.entry == kNoEntry || (place.key + 1 == syntax_->entries[place.entry].keyCount &&
                                  syntax_->entries[place.entry].kind == syntax::ValueKind::Block);
  // A body is given as a section, key { ... }; any other value as key = value.
  std::string last;
  AppendTukKey(last, missing.back());
  if (value.node->Type == ValueTypeObject) {
    last += ' ';
  } else {
    last.append(header.empty() && ownBody ? alignedPadding(place.entry, last) : 1, ' ');
    last += "= ";
  }
  std::string entry;
  if (header.empty()) {
    entry = edit::concat({last, v.text()});
  } else {
    const std::string unit(indentUnit());
    entry = edit::concat({header, "{\n", unit,
                          edit::indentLines(edit::concat({last, v.text()}), unit, "\n"), "\n}"});
  }
  const edit::Fragment made = edit::parseEntry(entry);
  if (!made.node) return made.error;

  // The block gets the entry after its last one.
  edit::Intent intent = edit::bodyOf(reached);
  intent.entries.emplace_back(made.node->Key, made.node);
  return commit(
      ownBody ? appendToBody(place.entry, entry) : splitSection(place.entry, place.key, entry),
      reached, intent);
}

std::size_t DocumentEditor::alignedPadding(std::size_t e, std::string_view key) const {
  const std::vector<std::size_t> children = edit::childrenOf(*syntax_, e);
  if (children.empty()) return 1;
  // The column of an assignment's "=" on the line it starts, and whether spaces pad its key.
  const auto equalOf = [&](std::size_t c, bool& padded) -> std::size_t {
    const Entry& entry = syntax_->entries[c];
    if (!entry.assignment || !edit::startsLine(text(), entry.range.begin)) return 0;
    const std::size_t keyEnd = syntax_->tokens[entry.firstKey].range.end;
    const std::size_t equal = syntax_->tokens[entry.firstKey + 1].range.begin;
    const std::string_view pad = text().substr(keyEnd, equal - keyEnd);
    padded = pad.size() > 1 && pad.find_first_not_of(' ') == std::string_view::npos;
    return utf8::count(text().substr(entry.range.begin, equal - entry.range.begin));
  };
  bool padded = false;
  bool abovePadded = false;
  const std::size_t column = equalOf(children.back(), padded);
  const bool lined = padded || (children.size() > 1 && column > 0 &&
                                equalOf(children[children.size() - 2], abovePadded) == column);
  const std::size_t width = utf8::count(key);
  return lined && column > width + 1 ? column - width : 1;
}

EditError DocumentEditor::remove(const Object& from, std::span<const std::string_view> path) {
  const Object* node = nullptr;
  edit::Place place;
  if (EditError err = target(from, path, node, place)) return err;
  const std::vector<const Object*> line = lineageOf(*node);
  if (line.size() < place.key + 2) return "the node is not one of this document's tree";
  const Object& parent = *line[line.size() - 2];
  const Entry& e = syntax_->entries[place.entry];
  if (place.element) {
    const std::size_t i = std::size_t(place.element - &syntax_->elements[e.firstElement]);
    edit::Intent intent = edit::listOf(parent);
    if (i >= intent.elements.size()) return "the node is not one of this document's tree";
    intent.elements.erase(intent.elements.begin() + std::ptrdiff_t(i));
    return commit(elementRemoval(e, i), parent, intent);
  }
  // A later key of a section (b of a b { }) goes with the whole section: the keys before it
  // only lead the way to it, and would be left holding nothing.
  const Object& first = *line[line.size() - 1 - place.key];
  const Object& body = *line[line.size() - 2 - place.key];
  edit::Intent intent = edit::bodyOf(body);
  std::erase_if(intent.entries, [&](const auto& entry) { return entry.second == &first; });
  return commit(entryRemoval(place.entry), body, intent);
}

EditError DocumentEditor::insert(std::span<const std::string_view> path, std::size_t index,
                                 const ValueText& v) {
  if (!v.error().empty()) return v.error();
  const Object* node = nullptr;
  edit::Place place;
  if (EditError err = target(doc_.Root(), path, node, place)) return err;
  if (node->Type != ValueTypeList || place.element || place.entry == kNoEntry) {
    return pathText(path) + " is " + std::string(kindOf(*node)) + ", not a list";
  }
  const edit::Fragment value = edit::parseValue(v.text());
  if (!value.node) return value.error;
  if (value.node->Type == ValueTypeList || value.node->Type == ValueTypeObject) {
    return "a list holds numbers, strings, booleans and null, not " +
           std::string(kindOf(*value.node));
  }
  edit::Intent intent = edit::listOf(*node);
  if (index > intent.elements.size()) {
    return "index " + std::to_string(index) + " is past the end of " + pathText(path) +
           ", which has " + std::to_string(intent.elements.size()) + " elements";
  }
  intent.elements.insert(intent.elements.begin() + std::ptrdiff_t(index), value.node);
  const Entry& e = syntax_->entries[place.entry];
  return commit(elementInsertion(e, index, v.text()), *node, intent);
}

EditError DocumentEditor::rename(const Object& from, std::span<const std::string_view> path,
                                 std::string_view key) {
  const ValueText keyCheck(key);  // a key is written as a string is, where it is no identifier
  if (!keyCheck.error().empty()) return keyCheck.error();
  const Object* node = nullptr;
  edit::Place place;
  if (EditError err = target(from, path, node, place)) return err;
  if (place.element) return pathText(path) + " is an element of a list, which has no key";
  const std::vector<const Object*> line = lineageOf(*node);
  if (line.size() < 2) return "the node is not one of this document's tree";
  const Object& parent = *line[line.size() - 2];
  edit::Intent intent = edit::bodyOf(parent);
  for (auto& [entryKey, entry] : intent.entries) {
    if (entry != node && entryKey == key) {
      return "cannot rename " + pathText(path) + ": its block has a key " + Quote(key) + " already";
    }
    if (entry == node) entryKey = key;
  }
  const Entry& e = syntax_->entries[place.entry];
  const syntax::Token& token = syntax_->tokens[e.firstKey + place.key];
  Splice s{token.range.begin, token.range.end, {}};
  AppendTukKey(s.text, key);
  if (e.assignment) {
    // Spaces that line its "=" up with others' take up the difference in width.
    const std::size_t equal = syntax_->tokens[e.firstKey + 1].range.begin;
    const std::string_view pad = text().substr(s.end, equal - s.end);
    if (pad.size() > 1 && pad.find_first_not_of(' ') == std::string_view::npos) {
      const std::size_t width = utf8::count(syntax_->source(token.range)) + pad.size();
      const std::size_t used = utf8::count(s.text);
      s.end = equal;
      s.text.append(width > used + 1 ? width - used : 1, ' ');
    }
  }
  return commit(s, parent, intent);
}

EditError DocumentEditor::commit(const Splice& splice, const Object& changed,
                                 const edit::Intent& intent) {
  // A space where the splice would join two words into one token ("se" and "x" of se"" made
  // sex), at either seam.
  const auto word = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
  };
  std::string next(text().substr(0, splice.begin));
  if (!next.empty() && !splice.text.empty() && word(next.back()) && word(splice.text.front()))
    next += ' ';
  next += splice.text;
  if (splice.end < text().size() && !next.empty() && word(next.back()) && word(text()[splice.end]))
    next += ' ';
  next.append(text().substr(splice.end));
  ParseResult parsed = Parse(next);
  if (parsed.err) {
    return "the edit would leave a text that does not parse (" + parsed.err->message +
           "), so it was not made";
  }
  if (!edit::madeAsAsked(doc_.Root(), *parsed.root, changed, intent)) {
    return "the edited text would read back as another tree than the one asked for, so the edit "
           "was not made";
  }
  doc_.text_ = std::move(next);
  doc_.root_ = std::move(parsed.root);
  syntax_.reset();
  topLevelRead_ = false;
  lineStarts_.clear();
  return std::nullopt;
}

}  // namespace tuk
