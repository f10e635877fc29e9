// The subcommand that writes a tuk text for a JSON document: from-json.
#include <optional>
#include <string>

#include "commands.hpp"
#include "error_report.hpp"
#include "input.hpp"
#include "output.hpp"
#include "schema_files.hpp"
#include "tuk/from_json.hpp"
#include "tuk/schema_shape.hpp"

namespace tuk::cli {

namespace {

// The empty third field only keeps its place, so that S falls in the fourth.
constexpr Option kFromJsonOptions[] = {
    {"--schema", "read the JSON in the shape that tuk json --schema S writes", {}, "S"},
};

// Loads the schema before it reads FILE, so a bad schema ends the run first, and prints only after
// the whole document has been converted, so a failed conversion puts no partial text on standard
// output.
int fromJson(const Arguments& args) {
  std::optional<Schema> schema;
  if (const auto path = args.value("--schema")) {
    bool unreadable = false;
    // unreadable is not looked at afterwards: a schema that cannot be read and one that is broken
    // both end with kTrouble.
    schema = loadSchemaFile(std::string(*path), ReportForm::Text, unreadable);
    if (!schema) return kTrouble;
  }
  const std::string_view file = args.operands[0];
  const std::optional<std::string> json = readInput(file);
  if (!json) return kTrouble;
  // An empty schema here means that --schema was not given, since a failed load has already
  // returned.
  const FromJsonResult result = schema ? FromJson(*schema, *json) : FromJson(*json);
  if (result.err) {
    // The error's line counts in the JSON, so the JSON text is what the excerpt is taken from.
    reportError(file, *json, *result.err);
    // An error that names no line is not about the JSON: memory ran out.
    return result.err->line > 0 ? kFailed : kTrouble;
  }
  put(stdout, result.text);
  return kOk;
}

}  // namespace

// fromJson takes operands[0] and looks at no other, which relies on both limits being one.
const Command kFromJsonCommand{
    .syntax =
        {
            .name = "from-json",
            .options = kFromJsonOptions,
            .operands = "FILE",
            .minOperands = 1,
            .maxOperands = 1,
            .countProblem = "takes one FILE",
            .about =
                "Reads FILE as a JSON document whose top level is an object and prints a tuk text "
                "in\n"
                "the standard layout whose JSON (tuk json) is the same document. An array of "
                "objects\n"
                "becomes a key given once per object. When FILE is not JSON, or holds what tuk "
                "cannot\n"
                "give back the same (an array of one object, a key given twice in one object, "
                "...),\n"
                "prints the error, the line it names and a caret under the place on standard "
                "error,\n"
                "exit status 1.\n"
                "With --schema S the JSON is read as tuk json --schema S writes it: an array "
                "under a key\n"
                "that may be given several times is the key given once per element (even one), "
                "an\n"
                "object under a labelled key one labelled block per member. Exit status 2 when "
                "the\n"
                "schema cannot be read or is broken.\n",
        },
    .run = fromJson,
};

}  // namespace tuk::cli
