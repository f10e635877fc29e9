#pragma once

// Document: a tuk text that a program changes and writes back, keeping what a person wrote.
//
//   auto opened = tuk::Document::Parse(text);
//   if (opened.err) ...
//   tuk::Document& doc = *opened.doc;
//   if (auto err = doc.Set({"service", "web", "port"}, 8443)) std::cerr << *err << '\n';
//   save(doc.Text());  // one line changed; every comment, blank line and space kept
//
// An edit changes only the bytes of what it edits: a value, an entry with its own comments, a
// list element, a key. Everything else stays byte for byte: comments, blank lines, alignment,
// tabs, line endings. After each edit the document parses its new text and checks that the tree
// is exactly the old one with the change asked for, and nothing else; an edit that would give
// any other tree is refused, and the document is left as it was.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tuk/error.hpp"
#include "tuk/export.hpp"
#include "tuk/object.hpp"
#include "tuk/parse.hpp"

namespace tuk {

// A value to write into a document, as tuk text: made from a C++ value (an integer, a float, a
// bool, a text, which is quoted and escaped as the language needs), or from the text of a tuk
// value (ValueText::Parsed("[1, 2]"), ValueText::Parsed("{ a = 1 }")). A value that tuk cannot
// write (NaN, an integer beyond a tuk integer's range, a text with a code point 0 or bytes that
// are not UTF-8, a text that is not one tuk value) carries the reason, which the edit that is
// given it returns.
class TUK_API ValueText {
 public:
  template <std::integral I>
  requires(!std::same_as<I, bool>) ValueText(I v) {
    if constexpr (std::is_signed_v<I>) {
      setSigned(static_cast<std::int64_t>(v));
    } else {
      setUnsigned(static_cast<std::uint64_t>(v));
    }
  }
  ValueText(double v);
  ValueText(bool v);
  ValueText(std::string_view text);
  ValueText(const char* text) : ValueText(std::string_view(text)) {}
  ValueText(const std::string& text) : ValueText(std::string_view(text)) {}

  // null.
  static ValueText Null();
  // A value written in tuk: a number, a string, true, false, null, a list or a braced body, with
  // any comments inside it. It must be exactly one value.
  static ValueText Parsed(std::string_view text);

  // The tuk text, empty when the value cannot be written.
  const std::string& text() const noexcept { return text_; }
  // Why the value cannot be written; empty when it can.
  const std::string& error() const noexcept { return error_; }

 private:
  ValueText() = default;
  void setSigned(std::int64_t v);
  void setUnsigned(std::uint64_t v);

  std::string text_;
  std::string error_;
};

// The steps of a path into a document, from the root or from a node: keys, and indexes into
// lists, as Object::Walk follows them. Views the texts it is given, which must outlive it.
class TUK_API DocPath {
 public:
  DocPath(std::initializer_list<std::string_view> steps) : steps_(steps) {}
  DocPath(std::span<const std::string_view> steps) : steps_(steps.begin(), steps.end()) {}
  DocPath(std::span<const std::string> steps) : steps_(steps.begin(), steps.end()) {}

  std::span<const std::string_view> steps() const noexcept { return steps_; }

 private:
  std::vector<std::string_view> steps_;
};

// What an edit returns: nothing when it is done, else why not (the document is then as it was).
using EditError = std::optional<std::string>;

struct DocumentResult;

// A parsed text that can be edited and written back.
//
// Paths are followed as Object::Walk follows them: a key given several times, or a block given
// several times, is followed into each of its nodes, and the first node in the text that the
// whole path reaches is the one edited; in a list a step is an index (0 the first element, -1
// the last). To edit one of several repeated blocks, give its number after the key:
// doc.Set({"server", "1", "port"}, 81) sets the port of the second server block (Object::WalkAll
// tells whether a path names one node). Or take its node from Root() and give the path from
// there: doc.Set(*root.Get("server")->Next, {"port"}, 81).
//
// Root() and every node, text and list taken from it stay valid until the next edit that is
// done, which replaces the tree. Nothing throws: memory running out is the error "out of
// memory", of an edit (which then changes nothing) or of Parse (with line 0). Edits take time
// linear in the length of the text; none recurses on the nesting. A document is used by one thread
// at a time.
class TUK_API Document {
 public:
  // Parses text into a document: the tree and the errors are those of Parse. A text holding a
  // code point 0 (where a parse stops reading, which would hide the rest from an edit) is not
  // taken: its error names the place.
  static DocumentResult Parse(std::string text);

  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;
  ~Document();

  // The tree, as Parse gives it for Text().
  const Object& Root() const noexcept { return *root_; }
  // The text: the one parsed, byte for byte, until an edit changes it.
  const std::string& Text() const noexcept { return text_; }

  // With a node from Root(), a path is followed from that node; an empty path then names the
  // node itself (for Set and Remove).

  // Sets the value at path. An entry or list element that is there gets the new value in place
  // of the old one, the rest of its line (a comment after it) kept. A key that is not there is
  // added into the deepest block the path reaches, after the last entry of that block and
  // indented as it is, with the blocks that the rest of the path names made on the way
  // ("a b { c = 1 }" for a, b, c). A block named by a key of a section header before its last
  // has its header split there to take the key: y set in a of "a b { x = 1 }" gives
  // "a { b { x = 1 } y = 2 }", so that a stays one block. Lists hold no lists or blocks; a
  // missing list index is an error (use Insert).
  [[nodiscard]] EditError Set(const DocPath& path, const ValueText& value);
  [[nodiscard]] EditError Set(const Object& from, const DocPath& path, const ValueText& value);

  // Adds an entry with the path's last key and value into the block the rest of the path leads
  // to, after its last entry, even when the block has that key already: one more of a repeated
  // block (server { } server { }). The block is made, as Set makes it, when it is not there.
  [[nodiscard]] EditError Add(const DocPath& path, const ValueText& value);
  [[nodiscard]] EditError Add(const Object& from, const DocPath& path, const ValueText& value);

  // Removes the entry or list element at path. An entry goes with its own comments: the comment
  // lines right above it (up to a blank line or anything else) and the comment after it on its
  // last line; when it stands on lines of its own, those lines go. A list element goes with its
  // comma. A key of a section header after its first (b of a b { }) goes with the whole
  // section, the keys before it only leading the way to it.
  [[nodiscard]] EditError Remove(const DocPath& path);
  [[nodiscard]] EditError Remove(const Object& from, const DocPath& path);

  // Inserts value into the list at path, before its element at index; at index equal to the
  // list's length, after its last element.
  [[nodiscard]] EditError Insert(const DocPath& path, std::size_t index, const ValueText& value);

  // Gives the entry at path a new key, written as an identifier where it can be, else quoted.
  // Refused when another entry of the same block has that key already, since the two would then
  // be one key given twice.
  [[nodiscard]] EditError Rename(const DocPath& path, std::string_view key);
  [[nodiscard]] EditError Rename(const Object& from, const DocPath& path, std::string_view key);

 private:
  friend class DocumentEditor;
  Document(std::string text, tuk::Root root) noexcept;

  std::string text_;
  tuk::Root root_;
};

// What Document::Parse returns: exactly one of doc and err is set.
struct DocumentResult {
  std::optional<Document> doc;
  std::optional<Error> err;
};

}  // namespace tuk
