/*
 * Finds the definition of what is under the cursor by way of the token there and the entry that
 * owns it. A schema is searched within its own text; any other document has its key path looked up
 * in the schema, whose field position is then turned into a byte range.
 */
#include "lsp/definition.hpp"

#include <vector>

#include "lsp/entries.hpp"
#include "lsp/key_way.hpp"
#include "lsp/line_index.hpp"
#include "lsp/token_extent.hpp"
#include "tuk/tokens.hpp"

namespace tuk::lsp {

namespace {

// In a schema, the named type that `type = "Name"` (entry e) names: the header of the top-level
// section `type "Name" { }`.
std::optional<ByteRange> namedType(const Document& doc, const Entry& e) {
  // The value must be a single token, since only that token is compared with the section names.
  if (!e.assignment || e.kind != ValueKind::String || e.valueEnd != e.valueBegin + 1 ||
      doc.tokens[e.firstKey + e.keyCount - 1].value != "type") {
    return std::nullopt;
  }
  const std::string_view name = doc.tokens[e.valueBegin].value;
  for (const Entry& top : doc.entries) {
    if (top.depth == 0 && !top.assignment && top.keyCount == 2 &&
        doc.tokens[top.firstKey].value == "type" && doc.tokens[top.firstKey + 1].value == name) {
      return top.keys;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Definition> definition(std::string_view text, std::size_t offset,
                                     const DocumentSchema& schema) {
  if (!schema.schema) return std::nullopt;
  const std::optional<Document> doc = readDocument(text);
  if (!doc) return std::nullopt;
  const std::size_t t = doc->tokenAt(offset);
  if (t == doc->tokens.size()) return std::nullopt;
  const std::size_t e = doc->owner[t];
  const Entry& entry = doc->entries[e];
  // An entry's keys come first among its tokens, so a token past them belongs to the rest of the
  // entry.
  const bool onKey = t < entry.firstKey + entry.keyCount;
  if (schema.isSchema) {
    if (onKey) return std::nullopt;
    const std::optional<ByteRange> type = namedType(*doc, entry);
    if (!type) return std::nullopt;
    return Definition{.inSchemaFile = false, .range = *type};
  }
  if (schema.uri.empty()) return std::nullopt;
  // From a value the whole key path counts, from a key only the path up to it: in "port = 80" with
  // the cursor on 80, keyCount is 1 and k is 0, the key port.
  const std::size_t k = onKey ? t - entry.firstKey : entry.keyCount - 1;
  const std::vector<std::string_view> keys = keysTo(*doc, e, k);
  const SchemaField* field = schema.schema->Find(keys).field;
  if (!field || !field->pos.known()) return std::nullopt;
  const LineIndex index(schema.text);
  return Definition{
      .inSchemaFile = true,
      .range = tokenExtent(schema.text, index.tukOffset(field->pos.line, field->pos.column))};
}

}  // namespace tuk::lsp
