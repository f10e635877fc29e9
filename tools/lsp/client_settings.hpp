#pragma once

#include <string_view>

#include "lsp/line_index.hpp"
#include "lsp/protocol.hpp"

namespace tuk::lsp {

// What the client said of itself in initialize that changes what the server sends.
struct ClientSettings {
  // The first of "utf-8", "utf-16" and "utf-32" in capabilities.general.positionEncodings;
  // UTF-16, the protocol's default, when it names none of them.
  Encoding encoding = Encoding::Utf16;
  // capabilities.textDocument.publishDiagnostics.relatedInformation
  bool relatedInformation = false;
  // Whether "markdown" comes before "plaintext" in capabilities.textDocument.hover.contentFormat
  // (plain text when it names neither).
  bool markdownHover = false;
  // capabilities.textDocument.completion.completionItem.snippetSupport
  bool snippets = false;
};

// Reads the settings from initialize's params. A capability that is absent, or not of the type
// the protocol gives it, counts as not declared: a client's capabilities only ever add to what
// the server may send.
ClientSettings readClientSettings(const json& params);

std::string_view encodingName(Encoding encoding);

}  // namespace tuk::lsp
