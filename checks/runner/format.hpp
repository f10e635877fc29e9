#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tuk::runner {

// One argument of Sprintf: a text, a list of whole numbers, or an absent value (nullptr).
// It refers to the caller's data, so it lives no longer than the call it is passed to.
class FormatArg {
 public:
  FormatArg(std::string_view text) : value_(text) {}
  FormatArg(const char* text) : value_(std::string_view(text)) {}
  FormatArg(const std::string& text) : value_(std::string_view(text)) {}
  FormatArg(const std::vector<std::int64_t>& list) : value_(std::span<const std::int64_t>(list)) {}
  FormatArg(std::nullptr_t) {}

  using Value = std::variant<std::monostate, std::string_view, std::span<const std::int64_t>>;
  const Value& value() const { return value_; }

 private:
  Value value_;
};

// Formats in the printf manner, with the verbs that checks and the runner use:
//   %s   a text as it is
//   %q   a text in double quotes; quotes, backslashes and control bytes escaped
//   %#v  a list of whole numbers as a literal: []int{1, 2, 3}
//   %%   a percent sign
// A verb that does not suit its argument is written %!VERB(KIND), KIND being <nil>, string or
// []int: so %s of an absent value gives %!s(<nil>). A verb without an argument gives
// %!VERB(MISSING); arguments left over give %!(EXTRA).
std::string Sprintf(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace tuk::runner
