#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "tuk/arena.hpp"
#include "tuk/error.hpp"
#include "tuk/export.hpp"
#include "tuk/object.hpp"

namespace tuk {

// Owns a parsed tree: its root, every node, text and list in it, all in one Arena. Dropping the
// handle frees the whole tree at once, without walking it: every pointer, view and list taken
// from the tree (Get's nodes, AsString's texts, Elem's and AsList's lists, Keys) dangles from
// then on. Behaves like a unique pointer to the root: it moves, a moved-from handle is empty, it
// does not copy. The root may be changed through it; reading one tree from several threads at
// once is safe (see Object), changing it while others read is not.
class TUK_API Root {
 public:
  // An empty handle, as a failed parse leaves.
  Root() noexcept;
  Root(std::nullptr_t) noexcept : Root() {}
  Root(Root&&) noexcept;
  // Frees the tree this handle held, then takes other's.
  Root& operator=(Root&&) noexcept;
  ~Root();

  // The root node, null for an empty handle (which * and -> must not be used on).
  Object* get() const noexcept { return node_; }
  Object& operator*() const noexcept { return *node_; }
  Object* operator->() const noexcept { return node_; }
  explicit operator bool() const noexcept { return node_ != nullptr; }
  friend bool operator==(const Root& r, std::nullptr_t) noexcept { return r.node_ == nullptr; }

  // Takes over an arena and a root node that lives in it, with everything the tree holds.
  Root(std::unique_ptr<Arena> arena, Object* node) noexcept;

 private:
  std::unique_ptr<Arena> arena_;
  Object* node_ = nullptr;
};

// What Parse and ParseFile return: exactly one of root and err is set.
struct ParseResult {
  Root root;
  std::optional<Error> err;
};

// Parses a whole text. The tree keeps copies of the texts it holds, so v need not outlive the
// call. A code point 0 where a token would begin ends the text, as its end does: what follows is
// not read. Never throws: a text that does not lex or parse gives err, whose message is
// "Line %d, column %d: ..." (the last error found: a syntax error replaces a lexer error before
// it, which then comes back as a note); running out of memory gives err "out of memory", with
// line and column 0.
//
// Safe to call from many threads, but parses do not run side by side: every call holds one
// process-wide lock for the whole parse, so concurrent callers take turns.
TUK_API ParseResult Parse(std::string_view v);

}  // namespace tuk
