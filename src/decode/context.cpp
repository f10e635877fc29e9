#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tree/access_error.hpp"
#include "tuk/decode/context.hpp"

namespace tuk {

namespace {

bool before(const Problem& a, const Problem& b) {
  return std::pair(a.pos.line, a.pos.column) < std::pair(b.pos.line, b.pos.column);
}

}  // namespace

void DecodeContext::problem(const Object& node, std::string message) {
  problems_.push_back({path(), node.Pos(), std::move(message)});
  if (problems_.size() == 2 * kMaxProblems) keepFirst();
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
  keepFirst();
  if (dropped_ > 0) {
    std::string message = "and " + std::to_string(dropped_) + " more problem";
    if (dropped_ > 1) message += 's';
    problems_.push_back({{}, {}, std::move(message)});
  }
  return std::move(problems_);
}

void DecodeContext::keepFirst() {
  // Mostly found in order already: fields are read in the order of their struct, not the text's.
  // Sorting stably keeps those at one place in the order found, before those found later.
  if (!std::is_sorted(problems_.begin(), problems_.end(), before))
    std::stable_sort(problems_.begin(), problems_.end(), before);
  if (problems_.size() <= kMaxProblems) return;
  dropped_ += problems_.size() - kMaxProblems;
  problems_.erase(problems_.begin() + std::ptrdiff_t(kMaxProblems), problems_.end());
}

ProblemPath DecodeContext::path() {
  while (built_.size() < path_.size()) {
    const PathStep& step = path_[built_.size()];
    const ProblemPath up = built_.empty() ? ProblemPath() : built_.back();
    built_.push_back(step.isIndex ? up.index(step.index) : up.key(step.key));
  }
  return built_.empty() ? ProblemPath() : built_.back();
}

}  // namespace tuk
