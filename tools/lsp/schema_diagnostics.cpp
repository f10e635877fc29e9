/*
 * Turns what a schema says of a document into the protocol's diagnostics. A schema that could not
 * be used gives a single error and ends the work; otherwise the problems come from validating the
 * document's root, or from loading the text itself when it is a schema. Their places are resolved
 * through one range table for the document and, if the client shows related information, a second
 * for the schema's text. Only then is the JSON written, reading both tables in the order they were
 * filled.
 */
#include "lsp/schema_diagnostics.hpp"

#include <string>
#include <vector>

#include "lsp/diagnostic.hpp"
#include "lsp/range_table.hpp"
#include "lsp/token_extent.hpp"

namespace tuk::lsp {

namespace {

// Where a place of tuk's (a problem's, a field's) stands in the text: the token there; the
// start of the text for an unknown place.
ByteRange placeRange(const LineIndex& index, tuk::Position pos) {
  if (!pos.known()) return {0, 0};
  return tokenExtent(index.text(), index.tukOffset(pos.line, pos.column));
}

// An empty path brings no colon: the path "a.b" and the message "bad" give "a.b: bad", the message
// alone "bad".
std::string problemMessage(const SchemaProblem& p) {
  std::string message = p.path.empty() ? p.message : p.path + ": " + p.message;
  if (!p.help.empty()) message += "\nhelp: " + p.help;
  return message;
}

// What related information says of the field a problem is about.
std::string fieldNote(const SchemaField& field) {
  return field.key.empty() ? "the schema's rule for other keys"
                           : "the schema's field \"" + field.key + "\"";
}

}  // namespace

json schemaDiagnostics(const LineIndex& index, const Object* root, const DocumentSchema& schema,
                       const DiagnosticStyle& style, std::size_t limit) {
  json out = json::array();
  if (!schema.failure.empty()) {
    out.push_back({{"range", {{"start", positionJson({})}, {"end", positionJson({})}}},
                   {"severity", int(Diagnostic::Severity::Error)},
                   {"source", "tuk"},
                   {"message", schema.failure}});
    return out;
  }
  // This comes after the test for a failure, so a schema that cannot be used is reported even when
  // the text does not parse or limit is 0.
  if (!root || !schema.schema || limit == 0) return out;
  std::vector<SchemaProblem> problems =
      schema.isSchema ? Schema::Load(index.text()).problems
                      : schema.schema->Validate(*root, {.maxProblems = limit});
  // Load was given no limit, so its list is cut here, before any places are looked up.
  if (problems.size() > limit) problems.resize(limit);

  RangeTable table(index, style.encoding);
  for (const SchemaProblem& p : problems)
    table.add(placeRange(index, p.pos));
  table.resolve();
  // The fields' places in the schema file, when the client shows them.
  const bool related = style.relatedInformation && !schema.uri.empty();
  // When no fields are to be shown, the index is made over an empty text, which spares walking the
  // schema's lines.
  const LineIndex schemaIndex(related ? schema.text : std::string_view());
  RangeTable fieldTable(schemaIndex, style.encoding);
  if (related) {
    for (const SchemaProblem& p : problems)
      if (p.field) fieldTable.add(placeRange(schemaIndex, p.field->pos));
    fieldTable.resolve();
  }

  // Counts only the problems that have a field, as only those added a range to fieldTable. If
  // problems 0 and 2 have one, their fields are ids 0 and 1, while their own ranges are still ids
  // 0 and 2 in table.
  RangeTable::Id fieldId = 0;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const SchemaProblem& p = problems[i];
    const Diagnostic::Severity severity =
        p.warning ? Diagnostic::Severity::Warning : Diagnostic::Severity::Error;
    json d = {{"range", table.range(i)},
              {"severity", int(severity)},
              {"source", "tuk"},
              {"message", problemMessage(p)}};
    if (related && p.field) {
      d["relatedInformation"] =
          json::array({{{"location", {{"uri", schema.uri}, {"range", fieldTable.range(fieldId++)}}},
                        {"message", fieldNote(*p.field)}}});
    }
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace tuk::lsp
