#include <string>
#include <string_view>
#include <vector>

#include "tuk/format.hpp"
#include "tuk/object.hpp"

namespace tuk {

namespace {

// A piece of the output still to be written: a node, or a fixed text when node is null.
struct Piece {
  const Object* node;
  std::string_view text;
};

constexpr char kHex[] = "0123456789abcdef";

struct ScalarWriter {
  std::string& out;
  void operator()(std::monostate) const { out += "interface {}(nil)"; }
  void operator()(double v) const { AppendFloat(out, v); }
  void operator()(std::int64_t v) const { out += std::to_string(v); }
  void operator()(std::string_view v) const { AppendQuoted(out, v); }
  void operator()(bool v) const { out += v ? "true" : "false"; }
  void operator()(const ObjectList&) const {}
};

}  // namespace

// Written with an explicit stack of pending pieces, so neither long chains nor deep nesting
// deepen the call stack.
std::string Object::GoString() const {
  std::string out;
  std::vector<Piece> pending{{this, {}}};
  while (!pending.empty()) {
    const Piece p = pending.back();
    pending.pop_back();
    if (!p.node) {
      out += p.text;
      continue;
    }
    const Object& o = *p.node;
    out += "*tuk.Object{Key:";
    AppendQuoted(out, o.Key);
    out += ", Type:0x";
    if (o.Type >= 0x10) out.push_back(kHex[o.Type >> 4]);
    out.push_back(kHex[o.Type & 0xF]);
    out += ", Value:";

    // What follows the value, pushed first so that it comes out last.
    pending.push_back({nullptr, "}"});
    pending.push_back(o.Next ? Piece{o.Next, {}} : Piece{nullptr, "<nil>"});
    pending.push_back({nullptr, ", Next:"});

    const auto* items = std::get_if<ObjectList>(&o.Value);
    if (!items) {
      std::visit(ScalarWriter{out}, o.Value);
    } else if (items->empty()) {
      out += "[]*tuk.Object(nil)";
    } else {
      out += "[]*tuk.Object{";
      pending.push_back({nullptr, "}"});
      for (std::size_t i = items->size(); i-- > 0;) {
        Object* item = (*items)[i];
        pending.push_back(item ? Piece{item, {}} : Piece{nullptr, "<nil>"});
        if (i > 0) pending.push_back({nullptr, ", "});
      }
    }
  }
  return out;
}

}  // namespace tuk
