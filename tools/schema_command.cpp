/*
 * Checks schema files or exports one as a JSON Schema, as the first operand says. The command
 * function settles which options and operand counts suit the action before it loads a file. Both
 * actions then load through loadSchemaFile, where an empty result means failure and the unreadable
 * flag picks the exit status.
 */
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "commands.hpp"
#include "pretty_json.hpp"
#include "schema_files.hpp"
#include "tuk/format.hpp"
#include "tuk/schema_json_schema.hpp"

namespace tuk::cli {

namespace {

// Both actions share this table, so schemaCommand itself has to refuse the export options for
// check; the two format options serve both.
constexpr Option kSchemaOptions[] = {
    {"--json-schema", "export: write the schema as a JSON Schema"},
    {"--pretty", "export: lay the JSON out over lines, indented two spaces a level"},
    kCompilerFormOption,
    kJsonFormOption,
};

// Loads each schema, reporting what keeps one from loading. The status is the worst met:
// kTrouble for a schema that cannot be read, else kFailed for one that does not load.
int checkSchemas(std::span<const std::string_view> schemas, ReportForm form) {
  // std::max ranks the statuses by number, which needs kOk < kFailed < kTrouble. A failure does
  // not end the loop: a schema that does not load (1) followed by one that cannot be read (2)
  // gives 2, in either order.
  int worst = kOk;
  for (const std::string_view schema : schemas) {
    bool unreadable = false;
    if (!loadSchemaFile(std::string(schema), form, unreadable))
      worst = std::max(worst, unreadable ? kTrouble : kFailed);
  }
  return worst;
}

// Prints one schema as a JSON Schema: compact, as its length then follows the schema's (indented,
// a deep schema's lines would grow with their depth), or laid out for reading.
int exportSchema(std::string_view schema, bool pretty, ReportForm form) {
  bool unreadable = false;
  const std::optional<Schema> loaded = loadSchemaFile(std::string(schema), form, unreadable);
  // Returning here keeps standard output free of JSON when the load failed.
  if (!loaded) return unreadable ? kTrouble : kFailed;
  putJson(ToJsonSchema(*loaded), pretty);
  return kOk;
}

int schemaCommand(const Arguments& args) {
  const std::string_view action = args.operands[0];
  // Taking operands[0] and begin() + 1 needs at least one operand, which minOperands = 2 below
  // asks for along with a first schema.
  const std::span<const std::string_view> schemas(args.operands.begin() + 1, args.operands.end());
  const bool jsonSchema = args.has("--json-schema");
  if (action == "check") {
    if (jsonSchema || args.has("--pretty"))
      return usageError(kSchemaCommand.syntax, "schema check takes no --json-schema or --pretty");
    return checkSchemas(schemas, reportForm(args));
  }
  if (action == "export") {
    if (!jsonSchema) return usageError(kSchemaCommand.syntax, "schema export needs --json-schema");
    // The syntax sets no upper limit because check takes a list, so export has to count its
    // schemas here.
    if (schemas.size() != 1)
      return usageError(kSchemaCommand.syntax, "schema export takes one SCHEMA");
    return exportSchema(schemas[0], args.has("--pretty"), reportForm(args));
  }
  return usageError(kSchemaCommand.syntax, "unknown schema command " + Quote(action));
}

}  // namespace

const Command kSchemaCommand{
    .syntax =
        {
            .name = "schema",
            .options = kSchemaOptions,
            .operands = "check SCHEMA... | export --json-schema SCHEMA",
            .minOperands = 2,
            .maxOperands = kNoLimit,
            .countProblem = "needs check or export and a SCHEMA",
            .about = "Works on schemas: tuk files that say what a configuration may hold.\n"
                     "check loads each SCHEMA: it must parse, follow the rules of schemas, and\n"
                     "name only types it defines, with patterns that compile and no type that\n"
                     "only names others in a circle. It prints nothing for a good one and reports\n"
                     "each problem of a broken one as tuk check reports a file's, with exit\n"
                     "status 1.\n"
                     "export --json-schema prints SCHEMA as a JSON Schema (draft 2020-12) of the\n"
                     "documents as tuk json shows them, for tools that read JSON Schema. A few\n"
                     "rules have no such form (deprecation, a label given twice) and are left\n"
                     "out.\n"
                     "Exit status 2 when a SCHEMA cannot be read.\n",
        },
    .run = schemaCommand,
};

}  // namespace tuk::cli
