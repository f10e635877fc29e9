#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "runner/check.hpp"

namespace tuk::runner {

// What a matcher answers: whether the name matches the pattern, or why the pattern is unusable.
struct MatchResult {
  bool result = false;
  std::optional<std::string> err;
};

// Tells whether str matches the pattern pat.
using Matcher = std::function<MatchResult(std::string_view pat, std::string_view str)>;

// Everything the runner is given to run. Tests and examples make up the table that each run
// goes through, in that order; benchmarks run once, after all runs, when -test.bench selects
// them.
struct Suite {
  Matcher match;
  std::span<const Check> tests;
  std::span<const Check> benchmarks;
  std::span<const Check> examples;
};

// Reads the options from args (the program name first), runs the selected checks one at a time
// in table order, writes the report on out and returns the status: 0 when every selected check
// passed, 1 when one failed or -test.run or -test.cpu is invalid, 2 for a wrong command line
// (-h and -help: the usage text, status 0). Messages about the command line go to err.
int Run(const Suite& suite, std::span<const char* const> args, std::ostream& out,
        std::ostream& err);

}  // namespace tuk::runner
