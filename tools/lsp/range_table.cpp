/*
 * Collects places, given as byte ranges or as tuk's line, column and count, and converts them
 * together to protocol positions. Adding one returns its index in entries_ as the Id. resolve()
 * works in two stages: tuk's places become byte ranges first, so that the second stage can sort
 * the offsets of both kinds together and keep LineIndex's cursor from restarting within a line.
 */
#include "lsp/range_table.hpp"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "unicode/utf8.hpp"

namespace tuk::lsp {

json positionJson(Position p) {
  return {{"line", p.line}, {"character", p.character}};
}

RangeTable::Id RangeTable::add(ByteRange bytes) {
  Entry e;
  e.bytes = bytes;
  entries_.push_back(e);
  return entries_.size() - 1;
}

RangeTable::Id RangeTable::addTuk(std::int64_t line, std::int64_t column, std::int64_t count) {
  Entry e;
  e.line = line;
  e.column = column;
  e.count = count;
  e.tuk = true;
  entries_.push_back(e);
  return entries_.size() - 1;
}

void RangeTable::resolve() {
  // Indices are sorted rather than entries_, since moving the entries would break the Ids already
  // given out.
  std::vector<std::size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), std::size_t(0));
  // tuk's places to byte offsets, in the order of the text.
  std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
    return std::tie(entries_[a].line, entries_[a].column) <
           std::tie(entries_[b].line, entries_[b].column);
  });
  const std::string_view text = index_.text();
  for (const std::size_t i : order) {
    Entry& e = entries_[i];
    if (!e.tuk) continue;
    e.bytes.begin = e.bytes.end = index_.tukOffset(e.line, e.column);
    for (std::int64_t n = e.count; n > 0 && e.bytes.end < text.size() && text[e.bytes.end] != '\n';
         --n)
      e.bytes.end += utf8::decode(text.substr(e.bytes.end)).len;
  }
  // Byte offsets to positions, in the order of the text; bit 0 of a key tells the end.
  std::vector<std::pair<std::size_t, std::size_t>> offsets;
  offsets.reserve(entries_.size() * 2);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Entry 3 gives key 6 for its start and 7 for its end; key / 2 leads back to it.
    offsets.emplace_back(entries_[i].bytes.begin, i * 2);
    offsets.emplace_back(entries_[i].bytes.end, i * 2 + 1);
  }
  std::ranges::sort(offsets);
  for (const auto& [offset, key] : offsets) {
    Entry& e = entries_[key / 2];
    (key % 2 ? e.end : e.start) = index_.position(offset, encoding_);
  }
}

json RangeTable::range(Id id) const {
  return {{"start", positionJson(start(id))}, {"end", positionJson(end(id))}};
}

}  // namespace tuk::lsp
