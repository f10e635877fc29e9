#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tuk::cli {

// Appends text to out so that no byte of it can drive a terminal: U+0000-U+001F except tab, and
// U+007F, as "\x" and two lower-case hex digits; U+0080-U+009F as "\u" and four; a byte that
// starts no valid UTF-8 sequence as "\x" and its own two digits; everything else as it stands.
void appendTerminalSafe(std::string& out, std::string_view text);

// Appends to out what lines up under the first n code points of text as appendTerminalSafe
// shows them: a tab under a tab, one space under any other code point, and as many spaces as
// its escape has bytes under an escaped one. A byte that is not UTF-8 counts as a code point;
// past the end of text each one more is a space.
void appendPadding(std::string& out, std::string_view text, std::int64_t n);

}  // namespace tuk::cli
