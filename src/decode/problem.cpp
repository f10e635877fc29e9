#include "tuk/decode/problem.hpp"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "decode/problem_text.hpp"
#include "tuk/format.hpp"
#include "unicode/utf8.hpp"

namespace tuk {

// One step of a path, as it reads, and the steps above it.
struct ProblemPath::Step {
  Step(std::shared_ptr<const Step> up, std::string text, bool key)
      : up(std::move(up)), text(std::move(text)), key(key) {}

  std::shared_ptr<const Step> up;  // null for the first step
  std::string text;                // "port", "\"my app\"", "[2]"
  bool key;                        // a key, which a '.' parts from the step before
};

namespace {

// A key that reads unquoted in a path: ASCII letters, digits, '_' and '-', at least one.
bool plainKey(std::string_view key) {
  if (key.empty()) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

// The bytes of text's first n code points, a byte that is not UTF-8 counting as one.
std::size_t leadingBytes(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (; n > 0 && at < text.size(); --n)
    at += utf8::decode(text.substr(at)).len;
  return at;
}

}  // namespace

void AppendPathKey(std::string& out, std::string_view key) {
  const std::size_t shown = leadingBytes(key, ProblemPath::kMaxKey);
  if (shown == key.size() && plainKey(key)) {
    out += key;
    return;
  }
  AppendQuoted(out, key.substr(0, shown));
  if (shown < key.size()) out.insert(out.size() - 1, "...");  // within the quotes
}

ProblemPath::ProblemPath(std::string_view text) {
  if (!text.empty()) last_ = std::make_shared<const Step>(nullptr, std::string(text), false);
}

ProblemPath ProblemPath::key(std::string_view key) const {
  std::string text;
  AppendPathKey(text, key);
  return ProblemPath(std::make_shared<const Step>(last_, std::move(text), true));
}

ProblemPath ProblemPath::index(std::size_t index) const {
  return ProblemPath(std::make_shared<const Step>(last_, '[' + std::to_string(index) + ']', false));
}

std::string ProblemPath::text() const {
  std::vector<const Step*> steps;  // from the last up
  std::size_t size = 0;
  for (const Step* s = last_.get(); s; s = s->up.get()) {
    steps.push_back(s);
    size += s->text.size() + 1;
  }
  std::string out;
  out.reserve(size);
  for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
    if ((*s)->key && !out.empty()) out += '.';
    out += (*s)->text;
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const ProblemPath& path) {
  return out << path.text();
}

std::string ProblemText(Position pos, std::string_view path, std::string_view message) {
  std::string out;
  if (pos.known()) {
    out += "line ";
    out += std::to_string(pos.line);
    out += ", column ";
    out += std::to_string(pos.column);
    out += ": ";
  }
  if (!path.empty()) {
    out += path;
    out += ": ";
  }
  out += message;
  return out;
}

std::string Problem::text() const {
  return ProblemText(pos, path.text(), message);
}

std::string ProblemLines(std::span<const Problem> problems) {
  std::string out;
  for (const Problem& p : problems) {
    if (!out.empty()) out += '\n';
    out += p.text();
  }
  return out;
}

}  // namespace tuk
