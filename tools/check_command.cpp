#include <algorithm>

#include "commands.hpp"
#include "error_report.hpp"
#include "load.hpp"
#include "tuk/warnings.hpp"
#include "walk.hpp"

namespace tuk::cli {

namespace {

constexpr Option kCheckOptions[] = {
    {"-W", "also report warnings: what is legal but almost always a mistake", "--warn"},
    {"--warn=error", "report warnings, and fail when there are any"},
};

// Parses every file, a folder standing for the *.tuk files in it (see filesIn), and reports
// those that fail, and with -W the warnings on those that parse. The status is the worst met:
// kTrouble if a file or folder could not be read or a file parsed for want of memory, else
// kFailed if one did not parse or, with --warn=error, had a warning.
int check(const Arguments& args) {
  const bool warningsFail = args.has("--warn=error");
  const bool warn = warningsFail || args.has("-W");
  int worst = kOk;
  for (const std::string& file : filesIn(args.operands, worst)) {
    int status = kOk;
    const auto loaded = loadText(file, status);
    if (!loaded) {
      worst = std::max(worst, status);
      continue;
    }
    if (!warn) continue;
    const std::vector<Warning> warnings = Warnings(loaded->text, *loaded->root);
    reportWarnings(file, loaded->text, warnings);
    if (warningsFail && !warnings.empty()) worst = std::max(worst, kFailed);
  }
  return worst;
}

}  // namespace

const Command kCheckCommand{
    .syntax =
        {
            .name = "check",
            .options = kCheckOptions,
            .operands = "FILE...",
            .minOperands = 1,
            .maxOperands = kNoLimit,
            .countProblem = "needs at least one FILE",
            .about = "Parses each FILE; prints nothing for one that parses, and for one that\n"
                     "does not the error, the source line it names and a caret under the place\n"
                     "to fix. Exit status 1 when a FILE does not parse. A folder stands for the\n"
                     "*.tuk files in it and its subfolders, in order of their names; names that\n"
                     "start with \".\" are skipped, and symbolic links to folders are not\n"
                     "followed. A FILE named on the command line is taken whatever its name.\n"
                     "Warnings are for octal numbers (0755), a value given twice in one body,\n"
                     "keys of one body that differ only in case, and a heredoc's end marker that\n"
                     "does not start its line; they change the exit status only with\n"
                     "--warn=error.\n",
        },
    .run = check,
};

}  // namespace tuk::cli
