#include <algorithm>

#include "commands.hpp"
#include "load.hpp"
#include "walk.hpp"

namespace tuk::cli {

namespace {

// Parses every file, a folder standing for the *.tuk files in it (see filesIn), and reports
// those that fail. The status is the worst met: kTrouble if a file or folder could not be read
// or a file parsed for want of memory, else kFailed if one did not parse.
int check(const Arguments& args) {
  int worst = kOk;
  for (const std::string& file : filesIn(args.operands, worst)) {
    int status = kOk;
    if (!load(file, status)) worst = std::max(worst, status);
  }
  return worst;
}

}  // namespace

const Command kCheckCommand{
    .syntax =
        {
            .name = "check",
            .options = {},
            .operands = "FILE...",
            .minOperands = 1,
            .maxOperands = kNoLimit,
            .countProblem = "needs at least one FILE",
            .about = "Parses each FILE; prints nothing for one that parses, and for one that\n"
                     "does not the error, the source line it names and a caret under the place.\n"
                     "Exit status 1 when a FILE does not parse. A folder stands for the *.tuk\n"
                     "files in it and its subfolders, in order of their names; names that start\n"
                     "with \".\" are skipped, and symbolic links to folders are not followed. A\n"
                     "FILE named on the command line is taken whatever its name.\n",
        },
    .run = check,
};

}  // namespace tuk::cli
