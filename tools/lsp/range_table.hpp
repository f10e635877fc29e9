#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lsp/byte_range.hpp"
#include "lsp/line_index.hpp"
#include "lsp/protocol.hpp"

namespace tuk::lsp {

// Converts many places of one text to the protocol's ranges in time linear in the text,
// whatever their order. LineIndex is fast for places asked in the order of the text, and walks a
// line again from its start for one before the last; an outline (each range asked before its
// children's) or a chain of selections (each wider than the last) would then walk one long line
// once per range. The table takes every place first, then converts them sorted.
class RangeTable {
 public:
  using Id = std::size_t;

  RangeTable(const LineIndex& index, Encoding encoding) : index_(index), encoding_(encoding) {}

  Id add(ByteRange bytes);
  // count code points from tuk's line and column (as an error or a node gives them), fewer
  // where the line ends first: zero-length at a line's end or the text's.
  Id addTuk(std::int64_t line, std::int64_t column, std::int64_t count);

  // Converts every place added so far; call before reading any.
  void resolve();

  Position start(Id id) const { return entries_[id].start; }
  Position end(Id id) const { return entries_[id].end; }
  // {"start": {"line", "character"}, "end": {...}}
  json range(Id id) const;

 private:
  struct Entry {
    ByteRange bytes;
    std::int64_t line = 0, column = 0, count = 0;  // for a place of tuk's
    bool tuk = false;
    Position start, end;
  };

  const LineIndex& index_;
  Encoding encoding_;
  std::vector<Entry> entries_;
};

json positionJson(Position p);

}  // namespace tuk::lsp
