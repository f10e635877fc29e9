#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edit/intent.hpp"
#include "edit/places.hpp"
#include "tuk/document.hpp"
#include "tuk/syntax.hpp"

namespace tuk {

// Carries out one edit of a document: finds what the path names, works out the change of text
// (one splice) and the shape of the tree that must come of it, and commits the change only when
// the new text parses to exactly that tree.
class DocumentEditor {
 public:
  explicit DocumentEditor(Document& doc) : doc_(doc) {}

  EditError set(const Object& from, std::span<const std::string_view> path, const ValueText& v);
  EditError add(const Object& from, std::span<const std::string_view> path, const ValueText& v);
  EditError remove(const Object& from, std::span<const std::string_view> path);
  EditError insert(std::span<const std::string_view> path, std::size_t index, const ValueText& v);
  EditError rename(const Object& from, std::span<const std::string_view> path,
                   std::string_view key);

 private:
  // Bytes [begin, end) of the text replaced by text.
  struct Splice {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string text;
  };

  // The entries of the top level of the tree, every node of a key given several times, in the
  // order of the text.
  const std::vector<const Object*>& topLevel();
  // The index in topLevel() of the entry that holds node (the last one for the root).
  std::size_t topLevelOf(const Object& node);
  // The nodes from the root down to node (see edit::lineage), looked for in the entry of the top
  // level that holds it alone.
  std::vector<const Object*> lineageOf(const Object& node);
  // Reads the entries of the part of the text that an edit of node touches: the entry of the top
  // level that holds it, and the one before. False when the text cannot be read.
  bool readAround(const Object& node);
  // Reads the text's entries around node and finds node among them; an error when it cannot.
  EditError find(const Object& node, edit::Place& place);
  // The node that path leads to from `from`, with its place; an error naming the path when
  // there is none.
  EditError target(const Object& from, std::span<const std::string_view> path, const Object*& node,
                   edit::Place& place);

  EditError replaceValue(const Object& node, const edit::Place& place, const ValueText& v);
  EditError addEntry(const Object& reached, std::span<const std::string_view> missing,
                     const ValueText& v);
  // The spaces after a key added at the end of the body of entry e that line its "=" up with
  // the last entry's, when that one's is lined up (padded by more than one space); else 1.
  std::size_t alignedPadding(std::size_t e, std::string_view key) const;
  Splice entryRemoval(std::size_t e) const;
  Splice elementRemoval(const syntax::Entry& list, std::size_t i) const;
  Splice elementInsertion(const syntax::Entry& list, std::size_t i, std::string_view v) const;
  // Where the entry text goes in the body of entry e (kNoEntry: the top level), after its last
  // entry; entry has "\n" line ends and the indentation of its lines after the first relative
  // to its own.
  Splice appendToBody(std::size_t e, std::string_view entry) const;
  Splice insertAfter(std::size_t e, std::string_view entry) const;
  // Splits the header of section e after its key `key` (a b { x = 1 } after a gives
  // a { b { x = 1 } }) and puts the entry text in the body that key gets, after the rest of the
  // section.
  Splice splitSection(std::size_t e, std::size_t key, std::string_view entry) const;
  // The indentation that one more level of nesting adds, as the text writes it.
  std::string_view indentUnit() const;

  // Makes the change, once the text it gives parses to the document's tree with the value of
  // `changed` made as intent asks and nothing else changed.
  EditError commit(const Splice& splice, const Object& changed, const edit::Intent& intent);

  std::string_view text() const { return doc_.text_; }

  Document& doc_;
  std::optional<syntax::Text> syntax_;
  std::size_t read_ = 0;  // the entry of the top level that syntax_ was read around
  // Where the entries read stop: the start of the next entry of the top level, or the end of
  // the text. What follows the last token read starts there.
  std::size_t readEnd_ = 0;
  std::vector<const Object*> topLevel_;
  bool topLevelRead_ = false;
  std::vector<std::size_t> lineStarts_;  // the offsets where the text's lines start
};

}  // namespace tuk
