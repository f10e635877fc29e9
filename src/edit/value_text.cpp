/*
 * Turns a C++ value into the tuk text that stands for it, or into an error message when it has
 * none. Each path sets either text_ or error_.
 */
#include <cmath>
#include <string>

#include "edit/fragment.hpp"
#include "tuk/document.hpp"
#include "tuk/literal.hpp"
#include "unicode/utf8.hpp"
#include "write/print_text.hpp"

namespace tuk {

void ValueText::setSigned(std::int64_t v) {
  // A tuk integer's digits are read before its sign, so the most negative one has none.
  if (v == INT64_MIN) {
    error_ = std::to_string(v) + " is beyond what a tuk integer holds";
  } else {
    text_ = std::to_string(v);
  }
}

void ValueText::setUnsigned(std::uint64_t v) {
  // Compared as unsigned, since a cast of v to a signed type would turn 9223372036854775808
  // negative and let it pass.
  if (v > std::uint64_t(INT64_MAX)) {
    error_ = std::to_string(v) + " is beyond what a tuk integer holds";
  } else {
    text_ = std::to_string(v);
  }
}

ValueText::ValueText(double v) {
  if (std::isnan(v)) {
    error_ = "NaN has no tuk text";
  } else if (std::isinf(v)) {
    error_ = "an infinity has no tuk text";
  } else {
    AppendTukFloat(text_, v);
  }
}

ValueText::ValueText(bool v) : text_(v ? "true" : "false") {}

// The checks run in order, so that only valid UTF-8 without a zero byte reaches AppendTukString;
// the empty() test keeps back() off an empty view.
ValueText::ValueText(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    error_ = "a text with a code point 0 has no tuk text";
  } else if (!utf8::valid(text)) {
    error_ = "a text that is not UTF-8 has no tuk text";
  } else if (leavesInterpolationOpen(text) && !text.empty() && text.back() != '\n') {
    // Neither a quoted string nor a heredoc holds it: see AppendTukString.
    error_ = "a text with a \"${\" left open has no tuk text unless it ends with a line end";
  } else {
    AppendTukString(text_, text);
  }
}

ValueText ValueText::Null() {
  ValueText v;
  v.text_ = "null";
  return v;
}

ValueText ValueText::Parsed(std::string_view text) {
  ValueText v;
  const edit::Fragment f = edit::parseValue(text);
  if (f.node) {
    // The caller's spelling is kept as given; the parse only decides whether it is a value.
    v.text_ = text;
  } else {
    v.error_ = f.error;
  }
  return v;
}

}  // namespace tuk
