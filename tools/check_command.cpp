#include <algorithm>

#include "commands.hpp"
#include "load.hpp"

namespace tuk::cli {

// tuk check FILE...: parses every file and reports those that fail. The status is the worst
// met: kTrouble if a file could not be read or parsed for want of memory, else kFailed if one
// did not parse.
int checkCommand(std::span<const std::string_view> args) {
  if (args.empty()) return usageError();
  int worst = kOk;
  for (const std::string_view file : args) {
    int status = kOk;
    if (!load(file, status)) worst = std::max(worst, status);
  }
  return worst;
}

}  // namespace tuk::cli
