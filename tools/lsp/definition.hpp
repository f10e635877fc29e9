#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "lsp/byte_range.hpp"
#include "lsp/document_schema.hpp"

namespace tuk::lsp {

// Where a definition is: in the schema file of the document, or in the document itself.
struct Definition {
  bool inSchemaFile = false;
  ByteRange range;  // of the text it is in
};

// The definition of what stands at byte offset of a text that parses: from a key (or its value)
// that the schema has a field for, that field where the schema file writes it; in a schema, from
// the name in `type = "Name"`, the named type `type "Name" { }` of the same text. Nothing
// elsewhere, and when the text does not parse.
std::optional<Definition> definition(std::string_view text, std::size_t offset,
                                     const DocumentSchema& schema);

}  // namespace tuk::lsp
