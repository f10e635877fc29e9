#include "lsp/selection.hpp"

#include <algorithm>
#include <optional>

#include "tuk/tokens.hpp"

namespace tuk::lsp {

namespace {

// Builds a chain from the inside out; a range that does not hold the one before, or the offset,
// is left out, and so is the same range twice.
class Chain {
 public:
  Chain(const Document& doc, std::size_t offset) : doc_(doc), offset_(offset) {}

  void add(ByteRange r) {
    if (full() || r.begin > offset_ || r.end < offset_) return;
    if (!ranges_.empty()) {
      const ByteRange& last = ranges_.back();
      if (r == last || r.begin > last.begin || r.end < last.end) return;
    }
    ranges_.push_back(r);
  }

  bool full() const { return ranges_.size() >= kSelectionDepth; }

  // The body of entry e, as seen from inside it, then e and the entries around it.
  void fromBody(std::size_t e) {
    add(doc_.inside(doc_.entries[e]));
    add(doc_.entries[e].value);
    fromEntry(e);
  }

  // Entry e, then the bodies and entries around it, stopping once the chain is full: the walk
  // out is as long as the chain, not as deep as the entry.
  void fromEntry(std::size_t e) {
    add(doc_.entries[e].range);
    for (std::size_t p = doc_.entries[e].parent; p != kNoEntry && !full();
         p = doc_.entries[p].parent) {
      add(doc_.inside(doc_.entries[p]));
      add(doc_.entries[p].value);
      add(doc_.entries[p].range);
    }
  }

  std::vector<ByteRange> finish() {
    ranges_.resize(std::min(ranges_.size(), kSelectionDepth));
    const ByteRange whole{0, doc_.text.size()};
    if (ranges_.empty() || ranges_.back() != whole) ranges_.push_back(whole);
    return std::move(ranges_);
  }

 private:
  const Document& doc_;
  std::size_t offset_;
  std::vector<ByteRange> ranges_;
};

// The scalar that token t is part of in entry e: an element of a list, or the value itself;
// nothing for a key, "=", a bracket, a comma or a brace.
std::optional<ByteRange> scalarOf(const Document& doc, const Entry& e, std::size_t t) {
  if (t < e.valueBegin) return std::nullopt;
  if (e.kind == ValueKind::List) {
    const Scalar* s = doc.elementAt(e, t);
    return s ? std::optional(s->range) : std::nullopt;
  }
  if (e.kind == ValueKind::Block) return std::nullopt;
  return e.value;
}

// The chain from token t: the token, the keys or scalar it is part of, the value it is part of
// (a brace is of its body), then its entry.
void fromToken(Chain& chain, const Document& doc, std::size_t t) {
  const std::size_t e = doc.owner[t];
  const Entry& entry = doc.entries[e];
  chain.add(doc.tokens[t].range);
  if (t < entry.firstKey + entry.keyCount) chain.add(entry.keys);
  if (const std::optional<ByteRange> s = scalarOf(doc, entry, t)) chain.add(*s);
  if (t >= entry.valueBegin) chain.add(entry.value);
  chain.fromEntry(e);
}

// The chain from an offset between tokens: after token `before` (if any) and before the next.
void fromGap(Chain& chain, const Document& doc, std::size_t before) {
  if (before == doc.tokens.size()) return;
  const std::size_t e = doc.owner[before];
  const Entry& entry = doc.entries[e];
  if (before + 1 == entry.valueEnd) {
    // After an entry's last token: in the body around it.
    if (entry.parent != kNoEntry) chain.fromBody(entry.parent);
    return;
  }
  if (doc.tokens[before].code == LEFTBRACE && before == entry.valueBegin) {
    chain.fromBody(e);
    return;
  }
  // Inside the entry: between the parts of a scalar, in a list or around its "=".
  if (const std::optional<ByteRange> s = scalarOf(doc, entry, before)) {
    const std::optional<ByteRange> next = scalarOf(doc, entry, before + 1);
    if (next && *next == *s) chain.add(*s);
  }
  if (before >= entry.valueBegin) chain.add(entry.value);
  chain.fromEntry(e);
}

}  // namespace

std::vector<ByteRange> selectionRanges(const Document& doc, std::size_t offset) {
  offset = std::min(offset, doc.text.size());
  Chain chain(doc, offset);
  std::size_t t = doc.tokenAt(offset);
  // At the end of a token and not at the start of another, that token.
  if (t == doc.tokens.size() && offset > 0) {
    const std::size_t before = doc.tokensBefore(offset);
    if (before > 0 && doc.tokens[before - 1].range.end == offset) t = before - 1;
  }
  if (t < doc.tokens.size()) {
    fromToken(chain, doc, t);
  } else {
    const std::size_t before = doc.tokensBefore(offset);
    fromGap(chain, doc, before == 0 ? doc.tokens.size() : before - 1);
  }
  return chain.finish();
}

}  // namespace tuk::lsp
