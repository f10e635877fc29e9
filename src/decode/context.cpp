#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tree/access_error.hpp"
#include "tuk/decode/context.hpp"
#include "tuk/format.hpp"

namespace tuk {

namespace {

// A key that reads unquoted in a path: ASCII letters, digits, '_' and '-', at least one.
bool plainKey(std::string_view key) {
  if (key.empty()) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

}  // namespace

std::string Problem::text() const {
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

std::string ProblemLines(std::span<const Problem> problems) {
  std::string out;
  for (const Problem& p : problems) {
    if (!out.empty()) out += '\n';
    out += p.text();
  }
  return out;
}

void DecodeContext::problem(const Object& node, std::string message) {
  problems_.push_back({pathText(), node.Pos(), std::move(message)});
}

void DecodeContext::mismatch(const Object& node, ValueType expected) {
  std::string message;
  if (node.Type == expected) {  // a node built by hand with a value of another kind
    message = "marked ";
    message += kindWords(expected);
    message += " but holds no such value";
  } else {
    message = "expected ";
    message += kindWords(expected);
    message += ", found ";
    message += kindWords(node.Type);
  }
  problem(node, std::move(message));
}

bool DecodeContext::tooDeep(const Object& node) {
  if (path_.size() < kMaxDepth) return false;
  std::string message = "nested more than ";
  message += std::to_string(kMaxDepth);
  message += " levels deep; not read";
  problem(node, message);
  return true;
}

std::vector<Problem> DecodeContext::finish() && {
  const auto before = [](const Problem& a, const Problem& b) {
    return std::pair(a.pos.line, a.pos.column) < std::pair(b.pos.line, b.pos.column);
  };
  // Mostly found in order already: fields are read in the order of their struct, not the text's.
  if (!std::is_sorted(problems_.begin(), problems_.end(), before))
    std::stable_sort(problems_.begin(), problems_.end(), before);
  return std::move(problems_);
}

std::string DecodeContext::pathText() const {
  std::string out;
  for (const PathStep& step : path_) {
    if (step.isIndex) {
      out += '[';
      out += std::to_string(step.index);
      out += ']';
      continue;
    }
    if (!out.empty()) out += '.';
    if (plainKey(step.key)) {
      out += step.key;
    } else {
      AppendQuoted(out, step.key);
    }
  }
  return out;
}

}  // namespace tuk
