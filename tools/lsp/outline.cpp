#include "lsp/outline.hpp"

#include <optional>

#include "lsp/entries.hpp"

namespace tuk::lsp {

namespace {

// Names and details stay short enough for an outline's line.
constexpr std::size_t kKeyWidth = 60;
constexpr std::size_t kDetailWidth = 40;

int kindOf(ValueKind kind) {
  switch (kind) {
    case ValueKind::Integer:
    case ValueKind::Float:
      return symbol_kind::Number;
    case ValueKind::String:
      return symbol_kind::String;
    case ValueKind::Boolean:
      return symbol_kind::Boolean;
    case ValueKind::Null:
      return symbol_kind::Null;
    case ValueKind::List:
      return symbol_kind::Array;
    case ValueKind::Block:
      break;
  }
  return symbol_kind::Object;
}

// A scalar's tokens without what stands between them: "- - 5" reads --5, "1 /**/ e3" never
// parses but "1e3" stays itself.
std::string scalarText(const Document& doc, const Scalar& s) {
  std::string out;
  for (std::size_t t = s.first; t < s.end; ++t)
    out += doc.source(doc.tokens[t].range);
  return out;
}

std::string detailOf(const Document& doc, const Entry& e) {
  if (e.kind == ValueKind::Block) return {};
  if (e.kind != ValueKind::List) {
    return shortText(scalarText(doc, {e.valueBegin, e.valueEnd, e.value, e.kind}), kDetailWidth);
  }
  // Only as much of the list as can be shown is put together.
  std::string out = "[";
  for (std::size_t i = 0; i < e.elementCount && out.size() <= 4 * kDetailWidth; ++i) {
    if (i > 0) out += ", ";
    out += scalarText(doc, doc.elements[e.firstElement + i]).substr(0, 4 * kDetailWidth);
  }
  out += "]";
  return shortText(out, kDetailWidth);
}

Symbol symbolOf(const Document& doc, const Entry& e) {
  Symbol s;
  for (std::size_t k = 0; k < e.keyCount; ++k) {
    if (k > 0) s.name += ' ';
    s.name += shortText(doc.source(doc.tokens[e.firstKey + k].range), kKeyWidth);
  }
  s.detail = detailOf(doc, e);
  s.kind = kindOf(e.kind);
  s.range = e.range;
  s.selection = e.keys;
  return s;
}

}  // namespace

std::vector<Symbol> documentSymbols(std::string_view text) {
  const std::optional<Document> doc = readDocument(text);
  if (!doc) return {};
  std::vector<Symbol> top;
  // The symbols of the bodies open at the entry being placed, outermost first. Each is the last
  // child of the one before, whose children grow no more until it is left, so the pointers stay
  // good.
  std::vector<Symbol*> open;
  std::size_t count = 0;
  for (const Entry& e : doc->entries) {
    if (e.depth >= kOutlineDepth) continue;
    if (count++ == kOutlineSymbols) break;
    open.resize(e.depth);
    std::vector<Symbol>& siblings = e.depth == 0 ? top : open.back()->children;
    siblings.push_back(symbolOf(*doc, e));
    if (e.kind == ValueKind::Block) open.push_back(&siblings.back());
  }
  return top;
}

}  // namespace tuk::lsp
