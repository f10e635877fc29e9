#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tuk::lsp {

// The file that a document's URI names: a "file:" URI with an empty or "localhost" authority
// and an absolute path, its %XX escapes decoded. Nothing for any other URI (an unsaved buffer,
// another scheme), whose document has no place on disk and so no schema.
std::optional<std::filesystem::path> pathOfUri(std::string_view uri);

// The "file:" URI of an absolute path, with every byte but letters, digits, "/" and "-._~"
// escaped as %XX.
std::string uriOfPath(const std::filesystem::path& path);

}  // namespace tuk::lsp
