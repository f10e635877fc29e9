#include "tuk/from_json.hpp"

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "import/json_reader.hpp"
#include "import/json_tree.hpp"
#include "tuk/arena.hpp"
#include "tuk/fmt.hpp"
#include "tuk/json.hpp"
#include "tuk/parse.hpp"
#include "tuk/print.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

FromJsonResult failure(std::string message, std::int64_t line = 0, std::int64_t column = 0) {
  FromJsonResult r;
  r.err = Error{std::move(message), line, column, {}, {}};
  return r;
}

// An error at byte `at` of the JSON: its line, and its column in code points from 1 (a byte
// that is not UTF-8 counts as one; a byte order mark at the start, which is skipped, as none).
FromJsonResult failureAt(std::string_view json, const json::Problem& problem) {
  std::int64_t line = 1;
  std::size_t lineStart = json.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  for (std::size_t i = json.find('\n'); i < problem.at; i = json.find('\n', i + 1)) {
    ++line;
    lineStart = i + 1;
  }
  std::int64_t column = 1;
  for (std::string_view before = json.substr(lineStart, problem.at - lineStart); !before.empty();
       ++column) {
    before.remove_prefix(utf8::decode(before).len);
  }
  std::string message = "Line ";
  message += std::to_string(line);
  message += ", column ";
  message += std::to_string(column);
  message += ": ";
  message += problem.message;
  return failure(std::move(message), line, column);
}

FromJsonResult fromJson(std::string_view json, const FromJsonShape* shape) {
  const json::ReadResult read = json::Read(json);
  if (read.err) return failureAt(json, *read.err);
  Arena arena(json.size());
  const json::TreeResult tree = json::BuildTree(read.doc, arena, shape);
  if (tree.err) return failureAt(json, *tree.err);
  FormatResult formatted = Format(Print(*tree.root));
  if (formatted.err && formatted.err->message == "out of memory") {
    return failure("out of memory");
  }
  // The text must read back as the JSON it was made for: a text that does not is a fault of
  // this mapping or of the writers, never given out.
  if (!formatted.err) {
    const ParseResult back = Parse(formatted.text);
    if (back.err && back.err->line == 0) return failure(back.err->message);
    if (!back.err && ToJson(*back.root) == ToJson(*tree.root)) {
      return {std::move(formatted.text), std::nullopt};
    }
  }
  return failure("the tuk text made for this JSON would not read back the same; none is given");
}

// FromJson, with or without a shape; what runs out of memory fails as such.
FromJsonResult fromJsonCaught(std::string_view json, const FromJsonShape* shape) {
  try {
    return fromJson(json, shape);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a request beyond what any allocation can give
  }
  return failure("out of memory");
}

}  // namespace

FromJsonResult FromJson(std::string_view json) {
  return fromJsonCaught(json, nullptr);
}

FromJsonResult FromJson(std::string_view json, const FromJsonShape& shape) {
  return fromJsonCaught(json, &shape);
}

}  // namespace tuk
