#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include "commands.hpp"
#include "error_report.hpp"
#include "load.hpp"
#include "tuk/warnings.hpp"
#include "walk.hpp"

namespace tuk::cli {

namespace {

constexpr Option kCheckOptions[] = {
    {"-W", "report warnings: what is legal but almost always a mistake", "--warn"},
    {"--warn=error", "report warnings, and fail when there are any"},
    {"--warn=none", "report no warnings"},
    kCompilerFormOption,
    kJsonFormOption,
};

// Parses every file, a folder standing for the *.tuk files in it (see filesIn), and reports
// those that fail, and the warnings on those that parse where they are shown. The status is the
// worst met: kTrouble if a file or folder could not be read or a file parsed for want of memory,
// else kFailed if one did not parse or, with --warn=error, had a warning.
int check(const Arguments& args) {
  const bool warningsFail = args.has("--warn=error");
  const bool silent = args.has("--warn=none");
  if (silent && (warningsFail || args.has("-W"))) {
    return usageError(kCheckCommand.syntax, "check takes --warn=none alone of the warning options");
  }
  const ReportForm form = reportForm(args);
  // The plain form keeps its one line an error for scripts that read it; warnings there are
  // for a person at a terminal, or asked for.
  const bool warn = !silent && (warningsFail || args.has("-W") || form != ReportForm::Text ||
                                isatty(fileno(stderr)));
  int worst = kOk;
  for (const std::string& file : filesIn(args.operands, worst)) {
    int status = kOk;
    const auto loaded = loadText(file, status, form);
    if (!loaded) {
      worst = std::max(worst, status);
      continue;
    }
    if (!warn) continue;
    const std::vector<Warning> warnings = Warnings(loaded->text, *loaded->root);
    reportWarnings(file, loaded->text, warnings, form);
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
                     "does not start its line. They are reported when standard error is a\n"
                     "terminal, in the gnu and json forms, and with -W; never with --warn=none.\n"
                     "They change the exit status only with --warn=error.\n",
        },
    .run = check,
};

}  // namespace tuk::cli
