#include "tuk/document.hpp"

#include <string>
#include <utility>

#include "edit/editor.hpp"

namespace tuk {

DocumentResult Document::Parse(std::string text) {
  DocumentResult result;
  ParseResult parsed = tuk::Parse(text);
  if (parsed.err) {
    result.err = std::move(parsed.err);
    return result;
  }
  // A parse stops at a code point 0; what follows it would be out of every edit's sight.
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    std::int64_t line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < nul; ++i) {
      if (text[i] == '\n') {
        ++line;
        start = i + 1;
      }
    }
    const auto column = std::int64_t(nul - start) + 1;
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
}

Document::Document(std::string text, tuk::Root root) noexcept
    : text_(std::move(text)), root_(std::move(root)) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

EditError Document::Set(const DocPath& path, const ValueText& value) {
  return DocumentEditor(*this).set(Root(), path.steps(), value);
}

EditError Document::Set(const Object& from, const DocPath& path, const ValueText& value) {
  return DocumentEditor(*this).set(from, path.steps(), value);
}

EditError Document::Add(const DocPath& path, const ValueText& value) {
  return DocumentEditor(*this).add(Root(), path.steps(), value);
}

EditError Document::Add(const Object& block, const DocPath& path, const ValueText& value) {
  return DocumentEditor(*this).add(block, path.steps(), value);
}

EditError Document::Remove(const DocPath& path) {
  return DocumentEditor(*this).remove(Root(), path.steps());
}

EditError Document::Remove(const Object& from, const DocPath& path) {
  return DocumentEditor(*this).remove(from, path.steps());
}

EditError Document::Insert(const DocPath& path, std::size_t index, const ValueText& value) {
  return DocumentEditor(*this).insert(path.steps(), index, value);
}

EditError Document::Rename(const DocPath& path, std::string_view key) {
  return DocumentEditor(*this).rename(Root(), path.steps(), key);
}

EditError Document::Rename(const Object& from, const DocPath& path, std::string_view key) {
  return DocumentEditor(*this).rename(from, path.steps(), key);
}

}  // namespace tuk
