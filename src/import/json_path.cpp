/*
 * Turns a value's index in a read document into the path that error messages show. PathOf climbs
 * the parent links to the top level and then writes the gathered steps outermost first, quoting
 * keys that are not plain through AppendShownKey. The document must be fully read, since counting
 * elements relies on the end of each earlier sibling.
 */
#include "import/json_path.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "unicode/utf8.hpp"

namespace tuk::json {

namespace {

constexpr std::size_t kShownCodePoints = 80;
constexpr std::size_t kShownEnds = 16;  // steps shown at each end of a long path

bool isPlainKey(std::string_view key) {
  // The empty test comes first because front() needs a character.
  if (key.empty() || (key.front() >= '0' && key.front() <= '9')) return false;
  return std::ranges::all_of(key, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

void appendStep(std::string& out, const std::variant<std::string_view, std::size_t>& step) {
  if (const auto* index = std::get_if<std::size_t>(&step)) {
    out += '[';
    out += std::to_string(*index);
    out += ']';
  } else if (const std::string_view key = std::get<std::string_view>(step); isPlainKey(key)) {
    out += '.';
    out += key;
  } else {
    out += '[';
    AppendShownKey(out, key);
    out += ']';
  }
}

}  // namespace

std::string PathOf(const Document& doc, std::size_t index) {
  // The steps from the value up to the top level, gathered in reverse.
  std::vector<std::variant<std::string_view, std::size_t>> steps;
  for (std::size_t i = index; doc.values[i].parent != i; i = doc.values[i].parent) {
    const std::size_t parent = doc.values[i].parent;
    if (doc.values[parent].kind == Kind::kObject) {
      steps.emplace_back(doc.text(doc.values[i - 1]));  // the key stands before its value
    } else {
      // An element's place is not stored, so the siblings before it are counted, end hopping over
      // their contents. In a top level [7,[8],9] the 9 has index 4: j goes 1, 2, 4 and n is 2.
      std::size_t n = 0;
      for (std::size_t j = parent + 1; j != i; j = doc.values[j].end)
        ++n;
      steps.emplace_back(n);
    }
  }
  std::string out = "$";
  const std::size_t total = steps.size();
  for (std::size_t k = 0; k < total; ++k) {
    // With 40 steps k jumps from 16 to 24, and step 24 is still written below, so 16 remain.
    if (total > 2 * kShownEnds && k == kShownEnds) {
      out += "...";
      k = total - kShownEnds;
    }
    appendStep(out, steps[total - 1 - k]);
  }
  return out;
}

void AppendShownKey(std::string& out, std::string_view key) {
  constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t shown = 0; !key.empty(); ++shown) {
    // Tested only while bytes remain, so a key of exactly 80 code points is shown uncut.
    if (shown == kShownCodePoints) {
      out += "...";
      break;
    }
    const auto [c, len] = utf8::decode(key);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out.append(key.substr(0, len));
    }
    key.remove_prefix(len);
  }
  out += '"';
}

}  // namespace tuk::json
