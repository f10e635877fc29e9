/*
 * Turns the byte ranges found in a text into the JSON answers of the protocol. The builders share
 * one pattern: they index the lines of the text, add byte ranges to a RangeTable, resolve it once,
 * then read lines and characters back by id. Ids count from 0 in the order of the adds, so the
 * code that writes the JSON must visit the ranges in the order in which they were added. Requests
 * about a position first turn it into a byte offset, with the same index and encoding that the
 * answer uses.
 */
#include "lsp/replies.hpp"

#include <algorithm>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

#include "lsp/completion.hpp"
#include "lsp/definition.hpp"
#include "lsp/entries.hpp"
#include "lsp/folding.hpp"
#include "lsp/hover.hpp"
#include "lsp/outline.hpp"
#include "lsp/range_table.hpp"
#include "lsp/selection.hpp"

namespace tuk::lsp {

namespace {

// Adds the ranges of symbols and their children, down to the depth cut, in the order that
// writeSymbols reads them back. The recursion is as deep as that cut, and no deeper.
void addSymbolRanges(const std::vector<Symbol>& symbols, std::size_t depth, RangeTable& table) {
  for (const Symbol& s : symbols) {
    table.add(s.range);
    table.add(s.selection);
    if (depth < kMaxReplyDepth) addSymbolRanges(s.children, depth + 1, table);
  }
}

// Writes one level of the outline and recurses for the next. The id in next is shared by reference
// through the recursion, and a symbol takes two ids, its range then its selection, before its
// children take theirs: a symbol with one child uses 0 and 1, the child 2 and 3, and the next
// sibling starts at 4.
json writeSymbols(const std::vector<Symbol>& symbols, std::size_t depth, const RangeTable& table,
                  RangeTable::Id& next) {
  json out = json::array();
  for (const Symbol& s : symbols) {
    json symbol = {{"name", s.name}, {"kind", s.kind}};
    if (!s.detail.empty()) symbol["detail"] = s.detail;
    symbol["range"] = table.range(next++);
    symbol["selectionRange"] = table.range(next++);
    // The depth test must match the one in addSymbolRanges, or next would fall out of step with
    // the table. Testing for children as well costs nothing in step: without children, no ranges
    // were added.
    if (depth < kMaxReplyDepth && !s.children.empty())
      symbol["children"] = writeSymbols(s.children, depth + 1, table, next);
    out.push_back(std::move(symbol));
  }
  return out;
}

}  // namespace

json symbolsReply(std::string_view text, Encoding encoding) {
  const std::vector<Symbol> symbols = documentSymbols(text);
  const LineIndex index(text);
  RangeTable table(index, encoding);
  // Both passes count the top level as depth 1 and recurse while the depth is below 64, so at most
  // 64 levels are written.
  addSymbolRanges(symbols, 1, table);
  table.resolve();
  RangeTable::Id next = 0;
  return writeSymbols(symbols, 1, table, next);
}

json foldingReply(std::string_view text, Encoding encoding) {
  const std::vector<Fold> folds = foldingRanges(text);
  const LineIndex index(text);
  RangeTable table(index, encoding);
  // A fold ends on the line of its last byte.
  for (const Fold& f : folds)
    table.add({f.range.begin, std::max(f.range.begin, f.range.end - 1)});
  table.resolve();
  json out = json::array();
  for (std::size_t i = 0; i < folds.size(); ++i) {
    // Fold i has id i, as one range was added for each. A fold of bytes [10, 30) was added as {10,
    // 29}, so a line break at byte 29 does not pull in the line after it; an empty fold at 10
    // stays {10, 10}.
    const std::int64_t first = table.start(i).line, last = table.end(i).line;
    if (first == last) continue;
    json fold = {{"startLine", first}, {"endLine", last}};
    if (!folds[i].kind.empty()) fold["kind"] = folds[i].kind;
    out.push_back(std::move(fold));
  }
  return out;
}

json selectionReply(std::string_view text, const std::vector<Position>& positions,
                    Encoding encoding) {
  const LineIndex index(text);
  // Positions to offsets in the order of the text, so that the index walks each line once
  // however the positions come.
  std::vector<std::size_t> order(positions.size());
  // order holds indexes into positions. For the positions (5, 0) and (2, 3) it becomes 1, 0, and
  // since each offset is stored under its original index, the reply still follows the order of the
  // request.
  std::iota(order.begin(), order.end(), std::size_t(0));
  std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
    return std::tie(positions[a].line, positions[a].character) <
           std::tie(positions[b].line, positions[b].character);
  });
  std::vector<std::size_t> offsets(positions.size());
  for (const std::size_t i : order)
    offsets[i] = index.offset(positions[i], encoding);
  const std::optional<Document> doc = readDocument(text);
  RangeTable table(index, encoding);
  std::vector<std::pair<RangeTable::Id, RangeTable::Id>> chains;  // [first, last) of each
  for (const std::size_t offset : offsets) {
    std::vector<ByteRange> chain;
    if (doc) chain = selectionRanges(*doc, offset);
    // The chain runs from the innermost range out, so this drops the outer ones. selectionRanges
    // can give 64 ranges and the whole document after them; of those 65, the whole document goes.
    if (chain.size() > kMaxReplyDepth) chain.resize(kMaxReplyDepth);
    // The reply needs one entry per position, and front() below needs a range to read.
    if (chain.empty()) chain.push_back({offset, offset});
    const RangeTable::Id first = table.add(chain.front());
    for (std::size_t i = 1; i < chain.size(); ++i)
      table.add(chain[i]);
    // The ids of a chain follow one another, so its first id and its length are enough: three
    // ranges from id 5 on are [5, 8).
    chains.emplace_back(first, first + chain.size());
  }
  table.resolve();
  json out = json::array();
  for (const auto& [first, last] : chains) {
    // Built from the outermost in, each range taking the one around it as its parent.
    json selection;
    // The test compares id before stepping it down, so [5, 8) visits 7, 6 and 5 and stops there,
    // even when first is 0.
    for (RangeTable::Id id = last; id-- > first;) {
      json inner = {{"range", table.range(id)}};
      if (!selection.is_null()) inner["parent"] = std::move(selection);
      selection = std::move(inner);
    }
    out.push_back(std::move(selection));
  }
  return out;
}

json hoverReply(std::string_view text, Position position, Encoding encoding, bool markdown,
                const Schema* schema) {
  const LineIndex index(text);
  const std::optional<Hover> h = hover(text, index.offset(position, encoding), schema);
  if (!h) return nullptr;
  RangeTable table(index, encoding);
  table.add(h->range);
  table.resolve();
  return {{"contents", {{"kind", markdown ? "markdown" : "plaintext"}, {"value", h->markdown}}},
          {"range", table.range(0)}};
}

json completionReply(std::string_view text, Position position, Encoding encoding,
                     const Schema* schema, bool snippets) {
  json items = json::array();
  if (schema) {
    const LineIndex index(text);
    const Completion c = complete(text, index.offset(position, encoding), *schema, snippets);
    RangeTable table(index, encoding);
    // The items all replace the same word, so the one range, id 0, serves each textEdit.
    table.add(c.replace);
    table.resolve();
    for (const CompletionItem& item : c.items) {
      json j = {{"label", item.label},
                {"kind", int(item.kind)},
                {"sortText", item.sortText},
                {"insertTextFormat", item.snippet ? 2 : 1},
                {"textEdit", {{"range", table.range(0)}, {"newText", item.insertText}}}};
      if (!item.detail.empty()) j["detail"] = item.detail;
      if (!item.documentation.empty())
        j["documentation"] = {{"kind", "markdown"}, {"value", item.documentation}};
      items.push_back(std::move(j));
    }
  }
  return {{"isIncomplete", false}, {"items", std::move(items)}};
}

json definitionReply(std::string_view text, Position position, Encoding encoding,
                     const DocumentSchema& schema, std::string_view uri) {
  const LineIndex index(text);
  const std::optional<Definition> d = definition(text, index.offset(position, encoding), schema);
  if (!d) return nullptr;
  // The range counts bytes of the text that holds the definition, so it must be resolved in that
  // text's lines. The uri below is picked by the same test, and the two have to agree.
  const LineIndex targetIndex(d->inSchemaFile ? schema.text : text);
  RangeTable table(targetIndex, encoding);
  table.add(d->range);
  table.resolve();
  return {{"uri", d->inSchemaFile ? std::string_view(schema.uri) : uri}, {"range", table.range(0)}};
}

}  // namespace tuk::lsp
