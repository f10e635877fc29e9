#include "tuk/print.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "write/print_text.hpp"

namespace tuk {

namespace {

constexpr std::size_t kMaxIndent = 32;

// A piece of the output still to be written.
struct Piece {
  enum Kind {
    kEntry,    // a node as an entry of a body (then the rest of its chain)
    kValue,    // a node's value
    kClose,    // the closing brace of a body
    kText,     // a fixed text
    kEndLine,  // a newline, unless a heredoc has just ended the line
  } kind;
  const Object* node = nullptr;
  std::size_t depth = 0;
  std::string_view text = {};
};

void indent(std::string& out, std::size_t depth) {
  out.append(2 * std::min(depth, kMaxIndent), ' ');
}

bool isBody(const Object& o) {
  return o.Type == ValueTypeObject;
}

struct ScalarWriter {
  std::string& out;
  void operator()(std::monostate) const { out += "null"; }
  void operator()(double v) const { appendNumber(out, v); }
  void operator()(std::int64_t v) const { out += std::to_string(v); }
  void operator()(std::string_view v) const { appendText(out, v); }
  void operator()(bool v) const { out += v ? "true" : "false"; }
  void operator()(const ObjectList&) const { out += "null"; }  // a list on a scalar kind
};

}  // namespace

std::string Print(const Object& root) {
  std::string out;
  std::vector<Piece> pending;
  auto text = [&](std::string_view t) { pending.push_back({Piece::kText, nullptr, 0, t}); };
  // Pushes the entries of a body in reverse, so that they come out in order.
  auto pushEntries = [&](const ObjectList& entries, std::size_t depth) {
    for (std::size_t i = entries.size(); i-- > 0;) {
      if (entries[i]) pending.push_back({Piece::kEntry, entries[i], depth});
    }
  };
  if (const auto* entries = std::get_if<ObjectList>(&root.Value)) {
    if (root.Type == ValueTypeObject) pushEntries(*entries, 0);
  }
  while (!pending.empty()) {
    const Piece p = pending.back();
    pending.pop_back();
    switch (p.kind) {
      case Piece::kText:
        out += p.text;
        break;
      case Piece::kEndLine:
        if (out.empty() || out.back() != '\n') out.push_back('\n');
        break;
      case Piece::kClose:
        indent(out, p.depth);
        out.push_back('}');
        break;
      case Piece::kEntry: {
        const Object& o = *p.node;
        indent(out, p.depth);
        appendKey(out, o.Key);
        out += isBody(o) ? " " : " = ";
        if (o.Next) pending.push_back({Piece::kEntry, o.Next, p.depth});
        pending.push_back({Piece::kEndLine});
        pending.push_back({Piece::kValue, &o, p.depth});
        break;
      }
      case Piece::kValue: {
        if (!p.node) {
          out += "null";
          break;
        }
        const Object& o = *p.node;
        const auto* items = std::get_if<ObjectList>(&o.Value);
        if (o.Type == ValueTypeList && items) {
          out.push_back('[');
          text("]");
          for (std::size_t i = items->size(); i-- > 0;) {
            pending.push_back({Piece::kValue, (*items)[i], p.depth});
            if (i > 0) text(", ");
          }
        } else if (isBody(o)) {
          if (!items || items->empty()) {
            out += "{}";
            break;
          }
          out += "{\n";
          pending.push_back({Piece::kClose, nullptr, p.depth});
          pushEntries(*items, p.depth + 1);
        } else {
          std::visit(ScalarWriter{out}, o.Value);
        }
        break;
      }
    }
  }
  return out;
}

}  // namespace tuk
