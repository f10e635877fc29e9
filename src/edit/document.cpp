/*
 * Keeps a text and the tree parsed from it side by side, and changes the two together. Every edit
 * goes to a DocumentEditor made for that one call, which splices the text, parses it again and
 * replaces both members only when the tree comes out as asked. Failures come back as values, in
 * the result or as an EditError.
 */
#include "tuk/document.hpp"

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "edit/editor.hpp"
#include "text/place.hpp"

namespace tuk {

namespace {

// An edit, with memory running out given as its error: no exception leaves an edit, and one
// that fails so has changed nothing (the document takes the new text and tree last).
template <class Edit>
EditError guarded(const Edit& edit) {
  try {
    return edit();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a request beyond what any allocation can give
  }
  return "out of memory";
}

}  // namespace

DocumentResult Document::Parse(std::string text) {
  try {
    DocumentResult result;
    ParseResult parsed = tuk::Parse(text);
    if (parsed.err) {
      result.err = std::move(parsed.err);
      return result;
    }
    // A parse stops at a code point 0; what follows it would be out of every edit's sight.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
      const auto [line, column] = placeAt(text, nul);
      result.err = Error{"Line " + std::to_string(line) + ", column " + std::to_string(column) +
                             ": a document cannot hold a code point 0",
                         line,
                         column,
                         {},
                         {}};
      return result;
    }
    result.doc.emplace(Document(std::move(text), std::move(parsed.root)));
    return result;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  DocumentResult result;
  // Line and column are 0 because the failure has no place in the text.
  result.err = Error{"out of memory", 0, 0, {}, {}};
  return result;
}

Document::Document(std::string text, tuk::Root root) noexcept
    : text_(std::move(text)), root_(std::move(root)) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

EditError Document::Set(const DocPath& path, const ValueText& value) {
  return guarded([&] { return DocumentEditor(*this).set(Root(), path.steps(), value); });
}

// An empty path replaces the value of from itself, and keys the walk does not find are added. A
// successful edit replaces the whole tree, so from has to be looked up again before the next one.
EditError Document::Set(const Object& from, const DocPath& path, const ValueText& value) {
  return guarded([&] { return DocumentEditor(*this).set(from, path.steps(), value); });
}

// Set replaces the value of a key that is there, while this asks for one more entry: with port = 1
// in the block, adding port = 2 keeps the first.
EditError Document::Add(const DocPath& path, const ValueText& value) {
  return guarded([&] { return DocumentEditor(*this).add(Root(), path.steps(), value); });
}

EditError Document::Add(const Object& block, const DocPath& path, const ValueText& value) {
  return guarded([&] { return DocumentEditor(*this).add(block, path.steps(), value); });
}

EditError Document::Remove(const DocPath& path) {
  return guarded([&] { return DocumentEditor(*this).remove(Root(), path.steps()); });
}

EditError Document::Remove(const Object& from, const DocPath& path) {
  return guarded([&] { return DocumentEditor(*this).remove(from, path.steps()); });
}

// An index equal to the list's length appends: with two elements, 2 is accepted and 3 is an error.
EditError Document::Insert(const DocPath& path, std::size_t index, const ValueText& value) {
  return guarded([&] { return DocumentEditor(*this).insert(path.steps(), index, value); });
}

// A key that another entry of the same block already has is refused.
EditError Document::Rename(const DocPath& path, std::string_view key) {
  return guarded([&] { return DocumentEditor(*this).rename(Root(), path.steps(), key); });
}

EditError Document::Rename(const Object& from, const DocPath& path, std::string_view key) {
  return guarded([&] { return DocumentEditor(*this).rename(from, path.steps(), key); });
}

}  // namespace tuk
