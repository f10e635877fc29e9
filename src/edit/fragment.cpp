/*
 * Parses a value or an entry on its own, so that an edit can refuse a text that is not exactly one
 * of them before it touches the document.
 */
#include "edit/fragment.hpp"

#include <string>
#include <variant>

#include "tuk/format.hpp"

namespace tuk::edit {

namespace {

// The one node at the top of a parsed text, when there is exactly one.
const Object* onlyEntry(const Root& root) {
  const auto* entries = std::get_if<ObjectList>(&root->Value);
  // Next leads to a further node of the same key, so the value text 1 followed by a line x = 2 is
  // refused too.
  if (!entries || entries->size() != 1 || entries->front()->Next) return nullptr;
  return entries->front();
}

}  // namespace

Fragment parseValue(std::string_view text) {
  Fragment f;
  if (text.find('\0') != std::string_view::npos) {
    f.error = "a value text cannot hold a code point 0";
    return f;
  }
  std::string entry = "x = ";
  entry += text;
  entry += '\n';
  ParseResult parsed = Parse(entry);
  if (!parsed.err) f.node = onlyEntry(parsed.root);
  if (!f.node) {
    f.error = Quote(text) + " is not one tuk value";
    return f;
  }
  // The node points into this tree, so the fragment has to hold the root as well.
  f.root = std::move(parsed.root);
  return f;
}

Fragment parseEntry(std::string_view text) {
  Fragment f;
  ParseResult parsed = Parse(text);
  if (!parsed.err) f.node = onlyEntry(parsed.root);
  if (!f.node) {
    f.error = Quote(text) + " is not one tuk entry";
    return f;
  }
  f.root = std::move(parsed.root);
  return f;
}

}  // namespace tuk::edit
