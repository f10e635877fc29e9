#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "tuk/encode/encoded.hpp"
#include "tuk/literal.hpp"

namespace tuk {

namespace {

// Levels of indentation past which a deeper entry is indented no further, so that the text stays
// linear in the entries; Format indents as far as this.
constexpr std::size_t kMaxIndent = 32;

// An entry still to be written, or the closing brace of a block (no key).
struct Piece {
  const std::string* key = nullptr;
  const Encoded* value = nullptr;
  std::size_t depth = 0;
};

void indent(std::string& out, std::size_t depth) {
  out.append(2 * std::min(depth, kMaxIndent), ' ');
}

// Ends the line, unless a heredoc, which ends with the newline after its end marker, just did.
void endLine(std::string& out) {
  if (out.empty() || out.back() != '\n') out.push_back('\n');
}

}  // namespace

std::string EncodedText(const Encoded& block) {
  std::string out;
  if (block.kind != Encoded::Kind::Block) return out;
  // The pieces still to be written, the next one last.
  std::vector<Piece> pending;
  const auto pushEntries = [&](const std::vector<EncodedEntry>& entries, std::size_t depth) {
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
      pending.push_back({&e->key, &e->value, depth});
  };
  pushEntries(block.entries, 0);
  while (!pending.empty()) {
    const Piece p = pending.back();
    pending.pop_back();
    if (!p.key) {
      indent(out, p.depth);
      out += "}\n";
      continue;
    }
    const Encoded& value = *p.value;
    if (value.kind == Encoded::Kind::Absent) continue;
    if (value.kind == Encoded::Kind::Repeated) {
      for (auto item = value.items.rbegin(); item != value.items.rend(); ++item)
        pending.push_back({p.key, &*item, p.depth});
      continue;
    }
    indent(out, p.depth);
    AppendTukKey(out, *p.key);
    switch (value.kind) {
      case Encoded::Kind::Scalar:
        out += " = ";
        out += value.text;
        endLine(out);
        break;
      case Encoded::Kind::List:
        out += " = [";
        for (std::size_t i = 0; i < value.elements.size(); ++i) {
          if (i > 0) out += ", ";
          out += value.elements[i];
        }
        out += "]\n";
        break;
      case Encoded::Kind::Block:
        if (value.entries.empty()) {
          out += " {}\n";
          break;
        }
        out += " {\n";
        pending.push_back({nullptr, nullptr, p.depth});
        pushEntries(value.entries, p.depth + 1);
        break;
      case Encoded::Kind::Absent:
      case Encoded::Kind::Repeated:
        break;
    }
  }
  return out;
}

}  // namespace tuk
