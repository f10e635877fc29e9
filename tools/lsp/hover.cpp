/*
 * Answers a hover by parsing the text, finding the token at the offset and the entry that owns it,
 * and describing a key, a list element or a value. The heading is the path from the top with the
 * value's kind; for keys and whole values the schema's words on the field follow. A text that does
 * not parse has no hover.
 */
#include "lsp/hover.hpp"

#include <algorithm>
#include <vector>

#include "lsp/entries.hpp"
#include "lsp/field_docs.hpp"
#include "lsp/key_way.hpp"
#include "lsp/markdown_code.hpp"
#include "tuk/tokens.hpp"

namespace tuk::lsp {

namespace {

constexpr std::size_t kPathKeys = 64;
constexpr std::size_t kKeyWidth = 60;

// Bytes from 0x80 up count as plain, so names in other scripts need no quotes. The words true,
// false and null, and keys that start with a digit or "-", get them.
bool isPlain(std::string_view key) {
  if (key.empty() || key.front() == '-' || (key.front() >= '0' && key.front() <= '9')) {
    return false;
  }
  if (key == "true" || key == "false" || key == "null") return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || static_cast<unsigned char>(c) >= 0x80;
  });
}

// A key as a step of a path: bare when plain, else quoted with the language's own escapes, so
// that the dots of the path are never a key's own.
std::string pathStep(std::string_view key) {
  if (isPlain(key)) return shortText(key, kKeyWidth);
  std::string quoted = "\"";
  // A code point takes at most 4 bytes, so this many bytes hold at least kKeyWidth of them, and a
  // huge key is not copied whole.
  for (const char c : key.substr(0, 4 * kKeyWidth)) {
    if (c == '"' || c == '\\') quoted += '\\';
    // A raw line end would make shortText stop there.
    if (c == '\n') {
      quoted += "\\n";
    } else {
      quoted += c;
    }
  }
  quoted += "\"";
  return shortText(quoted, kKeyWidth + 2);
}

// The path from the top to key k of entry e, with at most kPathKeys keys.
std::string pathTo(const Document& doc, std::size_t e, std::size_t k) {
  std::vector<std::string_view> keys;  // innermost first
  bool cut = false;
  for (std::size_t last = k; e != kNoEntry; e = doc.entries[e].parent) {
    const Entry& entry = doc.entries[e];
    for (std::size_t i = last + 1; i-- > 0;) {
      // The cut comes only when a 65th key turns up, and it loses the outermost keys, the ones
      // nearest the top.
      if (keys.size() == kPathKeys) {
        cut = true;
        break;
      }
      keys.push_back(doc.tokens[entry.firstKey + i].value);
    }
    if (cut) break;
    // Above the starting entry all keys of a header count, so the walk starts at the parent's last
    // one.
    if (entry.parent != kNoEntry) last = doc.entries[entry.parent].keyCount - 1;
  }
  std::string path = cut ? "…" : "";
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    if (it != keys.rbegin()) path += '.';
    path += pathStep(*it);
  }
  return path;
}

std::string kindText(ValueKind kind, std::size_t elements) {
  switch (kind) {
    case ValueKind::Integer:
      return "integer";
    case ValueKind::Float:
      return "float";
    case ValueKind::String:
      return "string";
    case ValueKind::Boolean:
      return "boolean";
    case ValueKind::Null:
      return "null";
    case ValueKind::List:
      return "list of " + std::to_string(elements);
    case ValueKind::Block:
      break;
  }
  return "block";
}

// The hover of key k of entry e (the last key for its value).
std::string describeKey(const Document& doc, std::size_t e, std::size_t k, const Schema* schema) {
  const Entry& entry = doc.entries[e];
  // Every key of a header but the last stands for a block that holds the next.
  const bool last = k + 1 == entry.keyCount;
  std::string text = markdownCode(pathTo(doc, e, k)) + ": " +
                     kindText(last ? entry.kind : ValueKind::Block, entry.elementCount);
  // Only the first key stands in the enclosing body itself; later ones lie within the block of the
  // key before.
  if (k == 0) {
    if (const std::size_t n = doc.timesGiven(e); n > 1) {
      text += ", one of " + std::to_string(n) + " in this body";
    }
  }
  if (schema) {
    const std::vector<std::string_view> keys = keysTo(doc, e, k);
    if (const SchemaField* field = schema->Find(keys).field) {
      text += "\n\n---\n\n" + fieldMarkdown(*field);
    }
  }
  return text;
}

}  // namespace

std::optional<Hover> hover(std::string_view text, std::size_t offset, const Schema* schema) {
  const std::optional<Document> doc = readDocument(text);
  if (!doc) return std::nullopt;
  const std::size_t t = doc->tokenAt(offset);
  if (t == doc->tokens.size() || doc->tokens[t].code == EQUAL) return std::nullopt;
  const std::size_t e = doc->owner[t];
  const Entry& entry = doc->entries[e];
  if (t < entry.firstKey + entry.keyCount) {
    return Hover{describeKey(*doc, e, t - entry.firstKey, schema), doc->tokens[t].range};
  }
  if (entry.kind == ValueKind::List) {
    if (const Scalar* s = doc->elementAt(entry, t)) {
      // The offset from the entry's first element is the index, counted from 0: the third element
      // of ports is shown as ports[2].
      const std::size_t index = std::size_t(s - &doc->elements[entry.firstElement]);
      const std::string path =
          pathTo(*doc, e, entry.keyCount - 1) + "[" + std::to_string(index) + "]";
      return Hover{markdownCode(path) + ": " + kindText(s->kind, 0), s->range};
    }
  }
  // A list or block marks just the token under the cursor, such as a bracket, since the whole
  // value may cover many lines. A scalar is marked whole.
  const ByteRange range = entry.kind == ValueKind::List || entry.kind == ValueKind::Block
                              ? doc->tokens[t].range
                              : entry.value;
  return Hover{describeKey(*doc, e, entry.keyCount - 1, schema), range};
}

}  // namespace tuk::lsp
