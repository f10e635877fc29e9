#include <algorithm>

#include "commands.hpp"
#include "load.hpp"

namespace tuk::cli {

namespace {

// Parses every file and reports those that fail. The status is the worst met: kTrouble if a
// file could not be read or parsed for want of memory, else kFailed if one did not parse.
int check(const Arguments& args) {
  int worst = kOk;
  for (const std::string_view file : args.operands) {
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
                     "Exit status 1 when a FILE does not parse.\n",
        },
    .run = check,
};

}  // namespace tuk::cli
