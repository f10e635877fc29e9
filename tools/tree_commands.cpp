// The subcommands that parse one file and write its whole tree: dump, json and print.
#include <string>
#include <utility>

#include "commands.hpp"
#include "load.hpp"
#include "output.hpp"
#include "pretty_json.hpp"
#include "report_form.hpp"
#include "tuk/json.hpp"
#include "tuk/print.hpp"

namespace tuk::cli {

namespace {

constexpr Option kJsonOptions[] = {
    {"--pretty", "lay the JSON out over lines, indented two spaces a level"},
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

int json(const Arguments& args) {
  const bool pretty = args.has("--pretty");
  return writeTree(args, [pretty](std::string& out, const Object& root) {
    AppendJson(out, root);
    if (pretty) {
      std::string compact = std::move(out);
      out.clear();
      appendPrettyJson(out, compact);
    }
    out += '\n';
  });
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
                     "does, exit status 1.\n",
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
