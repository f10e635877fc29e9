#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "tuk/arena.hpp"
#include "tuk/error.hpp"
#include "tuk/export.hpp"
#include "tuk/object.hpp"

namespace tuk {

// Owns a parsed tree: its root, every node, text and list in it. Dropping the handle frees the
// whole tree at once. Behaves like a unique pointer to the root.
class TUK_API Root {
 public:
  Root() noexcept;
  Root(std::nullptr_t) noexcept : Root() {}
  Root(Root&&) noexcept;
  Root& operator=(Root&&) noexcept;
  ~Root();

  Object* get() const noexcept { return node_; }
  Object& operator*() const noexcept { return *node_; }
  Object* operator->() const noexcept { return node_; }
  explicit operator bool() const noexcept { return node_ != nullptr; }
  friend bool operator==(const Root& r, std::nullptr_t) noexcept { return r.node_ == nullptr; }

  // Takes over an arena and a root node that lives in it.
  Root(std::unique_ptr<Arena> arena, Object* node) noexcept;

 private:
  std::unique_ptr<Arena> arena_;
  Object* node_ = nullptr;
};

// What Parse returns: exactly one of root and err is set.
struct ParseResult {
  Root root;
  std::optional<Error> err;
};

// Parses a whole text. Never throws: a text that does not lex or parse gives err, whose message
// is "Line %d, column %d: ..."; running out of memory gives err "out of memory", with line and
// column 0. Safe to call from many threads.
TUK_API ParseResult Parse(std::string_view v);

}  // namespace tuk
