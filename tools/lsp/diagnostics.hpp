#pragma once

#include <string_view>

#include "lsp/document_schema.hpp"
#include "lsp/line_index.hpp"
#include "lsp/protocol.hpp"

namespace tuk::lsp {

// How diagnostics are written for a client.
struct DiagnosticStyle {
  std::string_view uri;  // of the document, for the places of related information
  Encoding encoding = Encoding::Utf16;
  // Whether the client takes relatedInformation; if not, every note goes into the message.
  bool relatedInformation = false;
};

// At most this many diagnostics are published for a document, the first in the text.
inline constexpr std::size_t kMaxDiagnostics = 1000;

// The diagnostics of a text (a Diagnostic[]): the error that stops it from parsing, as an error
// (severity 1), or the warnings on it, as warnings (severity 2); each with source "tuk", its
// message without the "Line L, column C: " that tuk puts first, and its notes, "help: " before
// a help note's message. The message holds the first help and the first other note on lines of
// their own (all notes for a client that takes no related information), since some clients
// that take related information never show it. An error's range is the place to fix that it
// names, as many code points as it gives on that line (none at the end of the text); a
// warning's is the code point at its place; a note's the same, or the end of a line where it
// points at one. After them come what the document's schema says (schema_diagnostics.hpp), within
// the same limit.
json diagnosticsFor(std::string_view text, const DiagnosticStyle& style,
                    const DocumentSchema& schema = {});

}  // namespace tuk::lsp
