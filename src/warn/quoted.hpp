#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tuk::warn {

// A key or a marker as a warning names it: between double quotes, as AppendQuoted writes it, so
// that control codes and bytes that are not UTF-8 show as escapes. A text longer than
// kQuotedBytes is cut after the code points that fit in them, and "..." stands before the
// closing quote.
inline constexpr std::size_t kQuotedBytes = 64;
std::string quoted(std::string_view text);

}  // namespace tuk::warn
