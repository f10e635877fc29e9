// The subcommands that parse one file and write its whole tree: dump, json and print.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "commands.hpp"
#include "load.hpp"
#include "output.hpp"
#include "pretty_json.hpp"
#include "report_form.hpp"
#include "schema_files.hpp"
#include "tuk/json.hpp"
#include "tuk/print.hpp"
#include "tuk/schema_shape.hpp"

namespace tuk::cli {

namespace {

constexpr Option kJsonOptions[] = {
    {"--pretty", "lay the JSON out over lines, indented two spaces a level"},
    {"--schema", "shape the JSON by the schema in file S", {}, "S"},
    {"--defaults", "with a schema, write the defaults of the keys a block does not give"},
    kCompilerFormOption,
    kJsonFormOption,
};

// Loads the one file named by args and writes what write makes of its tree.
template <class Write>
int writeTree(const Arguments& args, Write write) {
  int status = kOk;
  const auto root = load(args.operands[0], status, reportForm(args));
  if (!root) return status;
  std::string out;
  write(out, **root);
  put(stdout, out);
  return kOk;
}

int dump(const Arguments& args) {
  return writeTree(args, [](std::string& out, const Object& root) {
    out = root.GoString();
    out += '\n';
  });
}

// Loads the schema that --schema names into schema, left empty without the option: the shape of
// the JSON changes only when asked for, never by a comment or a project file that a pipeline
// reading the JSON may not know of. Returns false, after reporting why, when the schema cannot be
// read or is broken.
bool flagSchema(const Arguments& args, ReportForm form, std::optional<Schema>& schema) {
  const std::optional<std::string_view> flag = args.value("--schema");
  if (!flag) return true;
  bool unreadable = false;
  schema = loadSchemaFile(std::filesystem::path(*flag), form, unreadable);
  return schema.has_value();
}

int json(const Arguments& args) {
  const ReportForm form = reportForm(args);
  const std::string file(args.operands[0]);
  int status = kOk;
  const auto loaded = loadText(file, status, form);
  if (!loaded) return status;
  std::optional<Schema> schema;
  if (!flagSchema(args, form, schema)) return kTrouble;
  std::string out;
  if (schema) {
    out = ToJson(*schema, *loaded->root, ShapeOptions{.defaults = args.has("--defaults")});
  } else {
    AppendJson(out, *loaded->root);
  }
  putJson(std::move(out), args.has("--pretty"));
  return kOk;
}

int print(const Arguments& args) {
  return writeTree(args, [](std::string& out, const Object& root) { out = Print(root); });
}

}  // namespace

const Command kDumpCommand{
    .syntax = oneFileSyntax(
        "dump",
        "Parses FILE and prints its tree in its one-line debug form. When FILE does not\n"
        "parse, prints the error, the source line it names and a caret under the place on\n"
        "standard error, exit status 1.\n"),
    .run = dump,
};

const Command kJsonCommand{
    .syntax =
        {
            .name = "json",
            .options = kJsonOptions,
            .operands = "FILE",
            .minOperands = 1,
            .maxOperands = 1,
            .countProblem = "takes one FILE",
            .about = "Parses FILE and prints its tree as one JSON document; an entry given more "
                     "than once\n"
                     "shows as an array of its values. When FILE does not parse, prints the error "
                     "as dump\n"
                     "does, exit status 1.\n"
                     "With --schema S, the JSON has the schema's shape: a key that may be given "
                     "several\n"
                     "times is always an array, a labelled block always an object of its labels\n"
                     "({\"web\": {...}}), whatever the count given; with --defaults, a key that "
                     "a block\n"
                     "does not give is written with its default. Exit status 2 when the schema "
                     "cannot\n"
                     "be read or is broken.\n",
        },
    .run = json,
};

const Command kPrintCommand{
    .syntax = oneFileSyntax(
        "print",
        "Parses FILE and prints its tree as canonical tuk text, which parses back to the same\n"
        "tree; comments and layout are not kept. When FILE does not parse, prints the error\n"
        "as dump does, exit status 1.\n"),
    .run = print,
};

}  // namespace tuk::cli
