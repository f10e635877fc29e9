#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "input.hpp"

namespace bench {

// One library under test. Doc holds what a parse leaves behind (the tree, and whatever owns
// it); destroying Doc frees it. Parse fills a default-made Doc from a whole input and returns ""
// or the error. Leaves counts the scalar leaves of the tree (every number, string, bool and null;
// each list element on its own), or gives nullopt for a library that builds no tree. With kReuse,
// one Doc serves every parse of the warm loop, as the library advises.
template <class P>
concept Parser = std::default_initializable<typename P::Doc> &&
    requires(typename P::Doc& doc, const Input& in) {
  { P::kName } -> std::convertible_to<std::string_view>;
  { P::kFile } -> std::convertible_to<std::string_view>;
  { P::kReuse } -> std::convertible_to<bool>;
  { P::Parse(doc, in) } -> std::same_as<std::string>;
  { P::Leaves(doc) } -> std::same_as<std::optional<std::uint64_t>>;
};

// "" when the tree in doc has as many leaves as fleet.leaves beside file says (or when either
// count is unknown), else what differs.
template <Parser P>
std::string CheckLeaves(const typename P::Doc& doc, const std::string& file) {
  const std::optional<std::uint64_t> expected = ExpectedLeaves(file);
  if (!expected) return {};
  const std::optional<std::uint64_t> leaves = P::Leaves(doc);
  if (!leaves || *leaves == *expected) return {};
  return std::to_string(*leaves) + " leaves, expected " + std::to_string(*expected);
}

}  // namespace bench
