#pragma once

// Update: a value of the application's own types saved into the document it was read from,
// changing only what changed.
//
//   auto opened = tuk::Document::Parse(text);
//   auto settings = tuk::Decode<Settings>(opened.doc->Root());
//   settings->port = 9090;
//   if (auto err = tuk::Update(*opened.doc, *settings)) std::cerr << *err << '\n';
//   save(opened.doc->Text());  // one line changed, every comment kept
#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "tuk/decode.hpp"
#include "tuk/document.hpp"
#include "tuk/encode.hpp"
#include "tuk/fmt.hpp"

namespace tuk {

namespace updating {

// The tuk text of a value as it stands after "key = " (a list, a body over lines of its own, a
// scalar), in the formatter's layout.
inline std::string ValueTextOf(const Encoded& value) {
  if (value.kind == Encoded::Kind::Scalar) return value.text;
  Encoded wrapper;
  wrapper.kind = Encoded::Kind::Block;
  wrapper.entries.push_back({"x", value});
  std::string text = Format(EncodedText(wrapper)).text;
  // "x = [1, 2]\n" or "x {\n  a = 1\n}\n": the value alone, a body with its braces.
  std::string_view v = text;
  v.remove_prefix(v.starts_with("x = ") ? 4 : 2);
  while (v.ends_with('\n'))
    v.remove_suffix(1);
  return std::string(v);
}

// Where a block of the document is: from the root, each step a key and which of the nodes
// given for it (at the level of the step before, all its nodes' entries together) it is.
using Locator = std::vector<std::pair<std::string_view, std::size_t>>;

// The node a locator leads to in doc's tree, or null.
inline const Object* Resolve(const Document& doc, const Locator& at) {
  const Object* node = &doc.Root();
  for (const auto& [key, occurrence] : at) {
    const Object* found = nullptr;
    std::size_t seen = 0;
    for (const Object* level = node; level && !found; level = level->Next) {
      const auto* entries = std::get_if<ObjectList>(&level->Value);
      if (!entries || level->Type != ValueTypeObject) continue;
      for (const Object* head : *entries) {
        if (std::string_view(head->Key) != key) continue;
        for (const Object* o = head; o && !found; o = o->Next) {
          if (seen++ == occurrence) found = o;
        }
      }
    }
    if (!found) return nullptr;
    node = found;
  }
  return node;
}

// Makes the entries of the block `at` leads to in doc, read as before, into those of after, a
// key at a time: the entries of a key that are the same are left as they are; otherwise the
// first ones, as many as both sides give, are updated in place (a block the same way, a key at a
// time; any other value set whole), those after has more of are added after the block's last
// entry, and those before had more of are removed, from the last. Keys before has and after
// does not are removed. Depth is that of the encoded values, which an encode keeps within
// EncodeContext::kMaxDepth.
inline EditError UpdateBlock(Document& doc, Locator& at, const Encoded& before,
                             const Encoded& after) {
  const auto entriesOf = [](const Encoded& block, std::string_view key) {
    std::vector<const Encoded*> found;
    for (const EncodedEntry& e : block.entries) {
      if (e.key == key) found.push_back(&e.value);
    }
    return found;
  };
  const auto node = [&](std::string_view key, std::size_t i) -> const Object* {
    at.emplace_back(key, i);
    const Object* found = Resolve(doc, at);
    at.pop_back();
    return found;
  };
  const std::string_view lost = "the document changed under the update";
  std::vector<std::string_view> keys;
  for (const Encoded* block : {&after, &before}) {
    for (const EncodedEntry& e : block->entries) {
      if (std::find(keys.begin(), keys.end(), e.key) == keys.end()) keys.push_back(e.key);
    }
  }
  for (const std::string_view key : keys) {
    const std::vector<const Encoded*> was = entriesOf(before, key);
    const std::vector<const Encoded*> now = entriesOf(after, key);
    if (std::equal(was.begin(), was.end(), now.begin(), now.end(),
                   [](const Encoded* a, const Encoded* b) { return *a == *b; })) {
      continue;
    }
    // What the document gives for the key may be less than it reads as: nothing for an empty
    // map or block.
    std::size_t both = std::min(was.size(), now.size());
    while (both > 0 && !node(key, both - 1))
      --both;
    for (std::size_t i = 0; i < both; ++i) {
      if (*was[i] == *now[i]) continue;
      EditError err;
      if (was[i]->kind == Encoded::Kind::Block && now[i]->kind == Encoded::Kind::Block) {
        at.emplace_back(key, i);
        err = UpdateBlock(doc, at, *was[i], *now[i]);
        at.pop_back();
      } else {
        err = doc.Set(*node(key, i), {}, ValueText::Parsed(ValueTextOf(*now[i])));
      }
      if (err) return err;
    }
    for (std::size_t i = both; i < now.size(); ++i) {
      // An entry that reads as nothing (owner = null, for an empty optional) takes the value in
      // its place; past the entries there, one is added.
      const ValueText value = ValueText::Parsed(ValueTextOf(*now[i]));
      EditError err;
      if (const Object* o = node(key, i)) {
        err = doc.Set(*o, {}, value);
      } else if (const Object* block = Resolve(doc, at)) {
        const std::string_view step[] = {key};
        err = doc.Add(*block, DocPath(step), value);
      } else {
        err = std::string(lost);
      }
      if (err) return err;
    }
    for (std::size_t i = was.size(); i-- > now.size();) {
      if (const Object* o = node(key, i)) {
        if (EditError err = doc.Remove(*o, {})) return err;
      }
    }
  }
  return std::nullopt;
}

}  // namespace updating

// Writes value into doc, changing only what differs from what doc holds: doc is read as a T
// (Decode, with options), both are encoded (Encode), and only the entries whose encodings differ
// are edited, so a value read from doc and saved unchanged changes nothing, and one changed
// field changes one entry. A field's entry keeps its form where its value is the same
// (timeout = "1m30s" stays, though Encode writes 90). Keys that T does not read stay as they
// are. All or nothing: on an error (doc does not decode as a T, value cannot be encoded, an
// edit is refused, memory runs out) doc is left as it was.
template <class T>
requires std::is_default_constructible_v<T> EditError Update(Document& doc, const T& value,
                                                             DecodeOptions options = {}) {
  const Decoded<T> current = Decode<T>(doc.Root(), options);
  if (!current) return "the document does not read as the value's type: " + current.error();
  const Checked<Encoded> before = EncodeValue(*current);
  if (!before) return before.error();
  const Checked<Encoded> after = EncodeValue(value);
  if (!after) return after.error();
  if (after->kind != Encoded::Kind::Block) {
    return std::string(
        "only a value that encodes to a block (a struct or a map) updates a "
        "document");
  }
  if (*before == *after) return std::nullopt;
  try {
    DocumentResult work = Document::Parse(doc.Text());
    if (work.err) return work.err->message;
    updating::Locator at;
    if (EditError err = updating::UpdateBlock(*work.doc, at, *before, *after)) return err;
    doc = std::move(*work.doc);
    return std::nullopt;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return "out of memory";
}

}  // namespace tuk
