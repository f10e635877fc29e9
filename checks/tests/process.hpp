#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tuk::checks {

// What a finished process left: its exit status (-1 when a signal ended it) and its output.
struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs program with args in the folder dir and waits for it. Its output is kept in files
// stdout and stderr of scratch, a folder that must exist.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& dir, const std::filesystem::path& scratch);

}  // namespace tuk::checks
