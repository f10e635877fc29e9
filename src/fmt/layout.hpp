#pragma once

#include <string>
#include <string_view>

namespace tuk {

// Writes a text in the standard layout (see Format in tuk/fmt.hpp). The text must parse and hold
// no code point 0: the layout follows the grammar without checking it.
std::string layOut(std::string_view text);

}  // namespace tuk
