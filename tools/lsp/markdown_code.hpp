#pragma once

#include <string>
#include <string_view>

namespace tuk::lsp {

// Markdown inline code that shows text as it is: fenced by more backticks than any run inside it.
std::string markdownCode(std::string_view text);

}  // namespace tuk::lsp
