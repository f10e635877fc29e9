/*
 * Hands the table of checks, the pattern matcher and the command line to the runner and makes its
 * result the exit status.
 */
#include <cstdlib>
#include <iostream>
#include <span>

#include "checks.hpp"
#include "match_string.hpp"
#include "runner/runner.hpp"

namespace {

constexpr tuk::runner::Check tests[] = {
    {"TestLex", tuk::checks::TestLex},
    {"TestParse", tuk::checks::TestParse},
};
constexpr std::span<const tuk::runner::Check> benchmarks;  // none
constexpr std::span<const tuk::runner::Check> examples;    // none

}  // namespace

int main(int argc, char** argv) {
  tuk::runner::Suite suite{tuk::checks::matchString, tests, benchmarks, examples};
  std::span<const char* const> args(argv, static_cast<std::size_t>(argc));
  // Run gives 0 when the checks passed or only help was asked for.
  std::exit(tuk::runner::Run(suite, args, std::cout, std::cerr));
}
