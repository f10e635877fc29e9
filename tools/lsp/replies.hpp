#pragma once

#include <string_view>
#include <vector>

#include "lsp/document_schema.hpp"
#include "lsp/line_index.hpp"
#include "lsp/protocol.hpp"
#include "tuk/schema.hpp"

namespace tuk::lsp {

// The protocol's answers to the requests that look at a document's structure, built from the
// byte ranges of the outline, folding, selection and hover functions.

// Children deeper than this many levels below the top of an outline, and selection chains
// longer than this, are cut: the JSON written stays shallow, whatever the text.
inline constexpr std::size_t kMaxReplyDepth = 64;

// DocumentSymbol[], nested by bodies; [] when the text does not parse.
json symbolsReply(std::string_view text, Encoding encoding);

// FoldingRange[]: by lines, "comment" as the kind of a comment's fold; a fold that starts and
// ends on one line is left out, since it would hide nothing.
json foldingReply(std::string_view text, Encoding encoding);

// SelectionRange[], one per position: the ranges around it, innermost first, each the parent of
// the one before; the innermost 64 when there are more. A position where the text gives none
// (it does not parse) gets the empty range at it.
json selectionReply(std::string_view text, const std::vector<Position>& positions,
                    Encoding encoding);

// Hover, or null where there is nothing to show; markdown or plain text as the client prefers
// (plain text shows the same text, its markup unrendered).
json hoverReply(std::string_view text, Position position, Encoding encoding, bool markdown,
                const Schema* schema = nullptr);

// CompletionList of what the schema allows at a position (completion.hpp), each item a textEdit
// of the word being typed; an empty list without a schema.
json completionReply(std::string_view text, Position position, Encoding encoding,
                     const Schema* schema, bool snippets);

// Location of the definition at a position (definition.hpp), or null: in the schema file, or in
// the document itself (at uri).
json definitionReply(std::string_view text, Position position, Encoding encoding,
                     const DocumentSchema& schema, std::string_view uri);

}  // namespace tuk::lsp
