#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuk::json {

enum class Kind : std::uint8_t { kNull, kFalse, kTrue, kNumber, kString, kArray, kObject };

// One value of a document, kept in document order: a container is followed by its contents, an
// object's as key and value by turns (the key a kString marked isKey).
struct Value {
  Kind kind = Kind::kNull;
  bool isKey = false;
  bool integral = false;   // a number written with neither fraction nor exponent
  std::size_t at = 0;      // the byte of the text where it starts
  std::size_t begin = 0;   // a string's decoded bytes, or a number's text, in Document::strings
  std::size_t size = 0;    // their count
  std::size_t count = 0;   // the elements of an array, the members of an object
  std::size_t end = 0;     // the index after a container's contents (after the value itself
                           // for any other)
  std::size_t parent = 0;  // the container holding it (the top level value holds itself)
};

struct Document {
  std::vector<Value> values;  // the top level value first
  std::string strings;        // the decoded bytes of every string, one after another

  std::string_view text(const Value& v) const {
    return std::string_view(strings).substr(v.begin, v.size);
  }
};

// What is wrong with a JSON text, and the byte of the text where it was found.
struct Problem {
  std::string message;
  std::size_t at = 0;
};

struct ReadResult {
  Document doc;
  std::optional<Problem> err;
};

// Reads a whole JSON text as RFC 8259 has it, strictly: no comments, no trailing commas, no
// bytes after the value but white space, strings of valid UTF-8 with escapes for control
// characters, surrogates only in pairs. A UTF-8 byte order mark at the start is skipped. Reads
// with an explicit stack, in time linear in the length of the text, whatever the depth.
ReadResult Read(std::string_view text);

}  // namespace tuk::json
