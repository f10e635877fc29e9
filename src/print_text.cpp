#include "print_text.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "unicode.hpp"
#include "utf8.hpp"

namespace tuk {

namespace {

// Whether the lexer, reading text between quotes with \" \\ and \n escaped, would still be
// inside a "${" interpolation at the closing quote. Escapes never make a brace or a "$", and
// every other byte stands for itself (no multi-byte code point holds an ASCII byte), so the
// interpolation depth can be followed on the text's own bytes.
bool leavesInterpolationOpen(std::string_view text) {
  std::size_t depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 0) {
      if (c == '$' && i + 1 < text.size() && text[i + 1] == '{') {
        depth = 1;
        ++i;
      }
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      --depth;
    }
  }
  return depth > 0;
}

void appendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// A heredoc ends at the first line that starts with its marker. The marker is "EOF" and as many
// "X" as it takes to be longer than the run of "X" after "EOF" at the start of any line.
void appendHeredoc(std::string& out, std::string_view text) {
  constexpr std::string_view kBase = "EOF";
  std::size_t xs = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(start, end - start);
    if (line.starts_with(kBase)) {
      const std::size_t run = line.find_first_not_of('X', kBase.size());
      xs = std::max(xs, (run == std::string_view::npos ? line.size() : run) - kBase.size() + 1);
    }
    start = end;
  }
  out += "<<";
  out += kBase;
  out.append(xs, 'X');
  out.push_back('\n');
  out += text;
  out += kBase;
  out.append(xs, 'X');
  out.push_back('\n');
}

bool isIdentifier(std::string_view key) {
  if (key.empty() || key == "true" || key == "false" || key == "null") return false;
  // The first code point must reach the identifier reader: no ASCII digit (a number), and no
  // "-" or "." (tokens of their own).
  const char first = key.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '.') return false;
  while (!key.empty()) {
    const auto [c, len] = utf8::decode(key);
    if (c == utf8::kReplacement && len == 1) return false;
    if (!unicode::isLetter(c) && !unicode::isDigit(c) && c != '_' && c != '-' && c != '.') {
      return false;
    }
    key.remove_prefix(len);
  }
  return true;
}

}  // namespace

void appendText(std::string& out, std::string_view text) {
  if (leavesInterpolationOpen(text) && (text.empty() || text.back() == '\n')) {
    appendHeredoc(out, text);
  } else {
    appendQuoted(out, text);
  }
}

void appendKey(std::string& out, std::string_view key) {
  if (isIdentifier(key)) {
    out += key;
  } else {
    appendText(out, key);
  }
}

}  // namespace tuk
