#include "tuk/fmt.hpp"

#include <bit>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "fmt/comment.hpp"
#include "fmt/layout.hpp"
#include "text/place.hpp"
#include "tuk/lossless.hpp"
#include "tuk/parse.hpp"

namespace tuk {

namespace {

FormatResult failure(std::string message, std::int64_t line = 0, std::int64_t column = 0) {
  FormatResult r;
  r.err = Error{std::move(message), line, column, {}, {}};
  return r;
}

// A text that holds a code point 0 at byte `at` is left alone: the lexer takes that code point
// for the end of a comment, a token or the whole text, which no layout can show. The error
// points at it (its column counts from 1).
FormatResult holdsNul(std::string_view text, std::size_t at) {
  const auto [line, column] = placeAt(text, at);
  std::string message = "Line ";
  message += std::to_string(line);
  message += ", column ";
  message += std::to_string(column);
  message += ": a NUL byte (code point 0); a text that holds one is not formatted";
  return failure(std::move(message), line, column);
}

// Whether two trees that Parse built have the same GoString: the same keys, kinds and values,
// node by node, and the same chains; positions aside. Compared with an explicit stack, so that
// neither depth nor size makes a long text of either.
bool sameTree(const Object& a, const Object& b) {
  std::vector<std::pair<const Object*, const Object*>> todo{{&a, &b}};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (!x || !y) {
      if (x != y) return false;
      continue;
    }
    if (x->Key != y->Key.view() || x->Type != y->Type || x->Value.index() != y->Value.index()) {
      return false;
    }
    todo.emplace_back(x->Next, y->Next);
    if (const auto* list = std::get_if<ObjectList>(&x->Value)) {
      const auto& other = std::get<ObjectList>(y->Value);
      if (list->size() != other.size()) return false;
      for (std::size_t i = 0; i < list->size(); ++i)
        todo.emplace_back((*list)[i], other[i]);
    } else if (const auto* f = std::get_if<double>(&x->Value)) {
      // GoString writes the shortest digits that read back: equal texts, equal bits.
      if (std::bit_cast<std::uint64_t>(*f) !=
          std::bit_cast<std::uint64_t>(std::get<double>(y->Value))) {
        return false;
      }
    } else if (x->Value != y->Value) {
      return false;
    }
  }
  return true;
}

FormatResult format(std::string_view text) {
  ParseResult before = Parse(text);
  if (before.err) return {{}, std::move(before.err)};
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    return holdsNul(text, nul);
  }
  std::string out = layOut(text);
  // The formatted text must give the same tree and keep the comments in their order.
  const ParseResult after = Parse(out);
  if (after.err && after.err->line == 0) return {{}, after.err};  // memory ran out
  if (after.err || !sameTree(*before.root, *after.root)) {
    return failure("formatting would change the tree; the text is left as it is");
  }
  if (commentsOf(out) != commentsOf(text)) {
    return failure("formatting would lose or reorder comments; the text is left as it is");
  }
  return {std::move(out), std::nullopt};
}

}  // namespace

FormatResult Format(std::string_view text) {
  try {
    return format(text);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a request beyond what any allocation can give
  }
  return failure("out of memory");
}

}  // namespace tuk
