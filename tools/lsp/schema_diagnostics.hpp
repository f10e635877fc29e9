#pragma once

#include <cstddef>

#include "lsp/diagnostics.hpp"
#include "lsp/document_schema.hpp"
#include "lsp/line_index.hpp"
#include "lsp/protocol.hpp"
#include "tuk/object.hpp"

namespace tuk::lsp {

// The diagnostics (a Diagnostic[]) that a document's schema gives its text, whose lines index
// holds: when the schema cannot be used, one error at the start of line 1 that says why; else,
// for a text that parses (root not null), its problems by the schema in document order, at most
// limit of them (one more counts the rest). For a schema document, its problems as a schema.
//
// A problem is an error, a use of a deprecated field a warning; its message is "PATH: MESSAGE",
// its help on a line of its own after "help: ", and its range is the key of the node (or the
// list element) it is about. With related information, a problem about a field of a schema
// file points at that field.
json schemaDiagnostics(const LineIndex& index, const Object* root, const DocumentSchema& schema,
                       const DiagnosticStyle& style, std::size_t limit);

}  // namespace tuk::lsp
