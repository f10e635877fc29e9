#include "lsp/completion.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "lsp/cursor_place.hpp"
#include "lsp/field_docs.hpp"
#include "tuk/literal.hpp"

namespace tuk::lsp {

namespace {

std::string quoted(std::string_view value) {
  std::string out;
  AppendTukString(out, value);
  return out;
}

std::string keyText(std::string_view key) {
  std::string out;
  AppendTukKey(out, key);
  return out;
}

// A sort key that keeps the schema's order within a rank: "0.00003".
std::string sortKey(int rank, std::size_t index) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%05zu", rank, index);
  return buf;
}

// Escapes what a snippet reads as its own: "$", "}" and "\".
std::string snippetText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '$' || c == '}' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Escapes what a snippet's choice reads as its own: also "," and "|".
std::string choiceText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '$' || c == '}' || c == '\\' || c == ',' || c == '|') out += '\\';
    out += c;
  }
  return out;
}

// A tab stop: before, "$N", after.
std::string tabStop(std::string_view before, int n, std::string_view after) {
  std::string out(before);
  out += '$';
  out += std::to_string(n);
  out += after;
  return out;
}

// A tab stop for a value of a field, filled in as far as the schema allows: the default, a
// choice of the enumeration's values or of true and false, quotes around a string.
std::string valueStop(const SchemaField& field, int stop) {
  const SchemaType& type = *field.type;
  std::string out = "${";
  out += std::to_string(stop);
  if (field.defaultValue) {
    out += ':';
    out += snippetText(valueText(*field.defaultValue));
    out += '}';
    return out;
  }
  if (type.kind == SchemaKind::String && !type.values.empty()) {
    out += '|';
    for (std::size_t i = 0; i < type.values.size(); ++i) {
      if (i > 0) out += ',';
      out += choiceText(quoted(type.values[i].value));
    }
    out += "|}";
    return out;
  }
  switch (type.kind) {
    case SchemaKind::Boolean:
      out += "|true,false|}";
      return out;
    case SchemaKind::String:
      return tabStop("\"", stop, "\"");
    case SchemaKind::List:
      return tabStop("[", stop, "]");
    default:
      return tabStop("", stop, "");
  }
}

// What a key's completion inserts: "key = VALUE" for a scalar, "key {...}" for a block with a
// line for each of its required keys, a label before the body of a labelled field.
std::string insertion(const SchemaField& field, bool snippets) {
  std::string text = snippets ? snippetText(keyText(field.key)) : keyText(field.key);
  int stop = 1;
  if (field.label) text += snippets ? tabStop(" \"", stop++, "\"") : " \"\"";
  if (field.type->kind != SchemaKind::Block) {
    if (field.label) return text;  // a labelled scalar: the label is the value to fill in
    text += " = ";
    if (snippets) text += valueStop(field, stop);
    return text;
  }
  if (!snippets) return text + " {\n}";
  text += " {";
  bool filled = false;
  for (const SchemaField* inner : field.type->fields) {
    if (!inner->required || inner->key.empty()) continue;
    text += "\n  ";
    text += snippetText(keyText(inner->key));
    if (inner->type->kind == SchemaKind::Block) {
      text += tabStop(" {", stop++, "}");
    } else {
      text += " = ";
      text += valueStop(*inner, stop++);
    }
    filled = true;
  }
  text += filled ? "\n}" : tabStop("\n  ", stop, "\n}");
  return text;
}

// The keys a body of type may hold that it does not give yet.
void keyItems(const SchemaType& type, const std::vector<std::string>& given, bool snippets,
              std::vector<CompletionItem>& items) {
  const std::unordered_set<std::string_view> seen(given.begin(), given.end());
  for (std::size_t i = 0; i < type.fields.size(); ++i) {
    const SchemaField& field = *type.fields[i];
    if (field.key.empty()) continue;
    const bool many = field.label || field.maxCount > 1;
    if (!many && seen.contains(field.key)) continue;
    items.push_back({.label = keyText(field.key),
                     .kind = CompletionItem::Property,
                     .detail = typeDetail(*field.type),
                     .documentation = fieldMarkdown(field),
                     .sortText = sortKey(field.required ? 0 : 1, i),
                     .insertText = insertion(field, snippets),
                     .snippet = snippets});
  }
}

// The values of a string type's enumeration, quoted.
void enumItems(const SchemaType& type, std::vector<CompletionItem>& items) {
  for (std::size_t i = 0; i < type.values.size(); ++i) {
    const SchemaEnumValue& v = type.values[i];
    items.push_back({.label = quoted(v.value),
                     .kind = CompletionItem::EnumMember,
                     .detail = typeDetail(type),
                     .documentation = v.doc,
                     .sortText = sortKey(1, i),
                     .insertText = quoted(v.value),
                     .snippet = false});
  }
}

// The values that may follow "key =": the enumeration's, the booleans, the default first.
void valueItems(const SchemaField& field, std::vector<CompletionItem>& items) {
  const SchemaType& type = *field.type;
  if (type.kind == SchemaKind::String) enumItems(type, items);
  if (type.kind == SchemaKind::Boolean) {
    for (const char* word : {"true", "false"})
      items.push_back({.label = word,
                       .kind = CompletionItem::Keyword,
                       .detail = "boolean",
                       .documentation = {},
                       .sortText = sortKey(1, items.size()),
                       .insertText = word,
                       .snippet = false});
  }
  if (!field.defaultValue) return;
  const std::string value = valueText(*field.defaultValue);
  const auto same = std::ranges::find(items, value, &CompletionItem::label);
  if (same != items.end()) {
    same->detail = "default";
    same->sortText = sortKey(0, 0);
    return;
  }
  items.push_back({.label = value,
                   .kind = CompletionItem::Value,
                   .detail = "default",
                   .documentation = {},
                   .sortText = sortKey(0, 0),
                   .insertText = value,
                   .snippet = false});
}

}  // namespace

Completion complete(std::string_view text, std::size_t offset, const Schema& schema,
                    bool snippets) {
  const CursorPlace place = cursorPlace(text, offset);
  Completion out{.items = {}, .replace = place.word};
  if (place.at == CursorPlace::At::Nothing) return out;
  const std::vector<std::string_view> keys(place.keys.begin(), place.keys.end());
  const Schema::Place found = schema.Find(keys);
  switch (place.at) {
    case CursorPlace::At::Key:
      if (found.type && found.type->kind == SchemaKind::Block && !found.label)
        keyItems(*found.type, place.given, snippets, out.items);
      break;
    case CursorPlace::At::Header:
      if (found.label && found.type) enumItems(*found.type, out.items);
      break;
    case CursorPlace::At::Value:
      if (found.field && !found.label) valueItems(*found.field, out.items);
      break;
    case CursorPlace::At::Element:
      if (found.type && found.type->kind == SchemaKind::List && found.type->items)
        enumItems(*found.type->items, out.items);
      break;
    case CursorPlace::At::Nothing:
      break;
  }
  return out;
}

}  // namespace tuk::lsp
