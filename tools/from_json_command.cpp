// The subcommand that writes a tuk text for a JSON document: from-json.
#include <optional>
#include <string>

#include "commands.hpp"
#include "error_report.hpp"
#include "input.hpp"
#include "output.hpp"
#include "tuk/from_json.hpp"

namespace tuk::cli {

namespace {

int fromJson(const Arguments& args) {
  const std::string_view file = args.operands[0];
  const std::optional<std::string> json = readInput(file);
  if (!json) return kTrouble;
  const FromJsonResult result = FromJson(*json);
  if (result.err) {
    reportError(file, *json, *result.err);
    // An error that names no line is not about the JSON: memory ran out.
    return result.err->line > 0 ? kFailed : kTrouble;
  }
  put(stdout, result.text);
  return kOk;
}

}  // namespace

const Command kFromJsonCommand{
    .syntax = oneFileSyntax(
        "from-json",
        "Reads FILE as a JSON document whose top level is an object and prints a tuk text in\n"
        "the standard layout whose JSON (tuk json) is the same document. An array of objects\n"
        "becomes a key given once per object. When FILE is not JSON, or holds what tuk cannot\n"
        "give back the same (an array of one object, a key given twice in one object, ...),\n"
        "prints the error, the line it names and a caret under the place on standard error,\n"
        "exit status 1.\n"),
    .run = fromJson,
};

}  // namespace tuk::cli
