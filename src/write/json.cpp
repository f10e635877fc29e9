#include "tuk/json.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "tuk/format.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendString(std::string& out, std::string_view s) {
  out.push_back('"');
  while (!s.empty()) {
    const auto [c, len] = utf8::decode(s);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(char(c));
    } else if (c < 0x20) {
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    } else if (c == utf8::kReplacement && len == 1) {
      out += "\\ufffd";
    } else {
      out.append(s.substr(0, len));
    }
    s.remove_prefix(len);
  }
  out.push_back('"');
}

void appendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  const std::size_t start = out.size();
  AppendFloat(out, v);
  if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

// A piece of the output still to be written.
struct Piece {
  enum Kind {
    kChain,   // a node as its parent's member shows it: its value, or its chain as an array
    kItem,    // a node of a chain of several, then the rest of the chain
    kMember,  // an entry of an object: its key, a colon and its chain
    kValue,   // a node's own value
    kText,    // a fixed text
  } kind;
  const Object* node = nullptr;
  std::string_view text = {};
};

struct ScalarWriter {
  std::string& out;
  void operator()(std::monostate) const { out += "null"; }
  void operator()(double v) const { appendNumber(out, v); }
  void operator()(std::int64_t v) const { out += std::to_string(v); }
  void operator()(std::string_view v) const { appendString(out, v); }
  void operator()(bool v) const { out += v ? "true" : "false"; }
  void operator()(const ObjectList&) const { out += "null"; }  // a list on a scalar kind
};

}  // namespace

void AppendJson(std::string& out, const Object& node) {
  std::vector<Piece> pending{{Piece::kChain, &node}};
  auto text = [&](std::string_view t) { pending.push_back({Piece::kText, nullptr, t}); };
  // Pushes a piece per item, in reverse and with commas between, so that they come out in
  // order. Null items are left out of objects and are null in lists.
  auto pushAll = [&](const ObjectList& items, Piece::Kind kind) {
    bool first = true;
    for (std::size_t i = items.size(); i-- > 0;) {
      if (!items[i] && kind == Piece::kMember) continue;
      if (!first) text(",");
      pending.push_back({kind, items[i]});
      first = false;
    }
  };
  while (!pending.empty()) {
    const Piece p = pending.back();
    pending.pop_back();
    if (p.kind == Piece::kText) {
      out += p.text;
      continue;
    }
    if (!p.node) {
      out += "null";
      continue;
    }
    const Object& o = *p.node;
    switch (p.kind) {
      case Piece::kMember:
        appendString(out, o.Key);
        out.push_back(':');
        pending.push_back({Piece::kChain, &o});
        break;
      case Piece::kChain:
        if (!o.Next) {
          pending.push_back({Piece::kValue, &o});
          break;
        }
        out.push_back('[');
        text("]");
        pending.push_back({Piece::kItem, &o});
        break;
      case Piece::kItem:
        if (o.Next) {
          pending.push_back({Piece::kItem, o.Next});
          text(",");
        }
        pending.push_back({Piece::kValue, &o});
        break;
      default: {
        const auto* items = std::get_if<ObjectList>(&o.Value);
        if (o.Type == ValueTypeList && items) {
          out.push_back('[');
          text("]");
          pushAll(*items, Piece::kValue);
        } else if (o.Type == ValueTypeObject) {
          out.push_back('{');
          text("}");
          if (items) pushAll(*items, Piece::kMember);
        } else {
          std::visit(ScalarWriter{out}, o.Value);
        }
      }
    }
  }
}

std::string ToJson(const Object& node) {
  std::string out;
  AppendJson(out, node);
  return out;
}

}  // namespace tuk
