#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tuk {

// One step of a problem's path: a key, or the index of a list's element or of a node among the
// nodes of a key given several times. Sixteen bytes: a key's bytes, or no bytes and the index.
class PathStep {
 public:
  PathStep() noexcept = default;
  // The key is viewed, not copied: a key of the tree or of the schema.
  static PathStep Key(std::string_view key) noexcept {
    return {key.data() ? key.data() : "", key.size()};
  }
  static PathStep Index(std::size_t index) noexcept { return {nullptr, index}; }

  bool isIndex() const noexcept { return data_ == nullptr; }
  std::string_view key() const noexcept { return {data_, size_}; }
  std::size_t index() const noexcept { return size_; }

 private:
  PathStep(const char* data, std::size_t size) noexcept : data_(data), size_(size) {}

  const char* data_ = nullptr;  // null for an index
  std::size_t size_ = 0;        // the key's length, or the index
};

// The paths of problems, kept as a tree of steps that problems share: a path is the id of its
// last step (0 for the empty path), each step knowing the one above it. A path's text is written
// only when asked for, so that a deep tree's problems cost a step each, not a copy of their path.
class PathSteps {
 public:
  using Id = std::uint32_t;

  // The path of step below up.
  Id Add(Id up, PathStep step);
  // The path as text: "service.web.port", "server[1].port"; keys that are not only ASCII letters,
  // digits, '_' and '-' quoted, and cut after their first 80 code points. prefix, when not empty,
  // is the path of the node that the steps start from.
  std::string Text(Id id, std::string_view prefix = {}) const;

 private:
  struct Node {
    Id up;
    PathStep step;
  };
  std::vector<Node> nodes_;
};

}  // namespace tuk
