#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tuk::runner {

// The options that change what the runner does. The others it accepts (-test.parallel,
// -test.short, the benchmark and profile options) are checked for form and have no effect.
struct Options {
  std::string run;                      // -test.run: pattern of the checks to run
  bool verbose = false;                 // -test.v
  std::int64_t count = 1;               // -test.count: runs of the table
  std::string cpu;                      // -test.cpu: list of processor counts
  std::chrono::nanoseconds timeout{0};  // -test.timeout: limit for the whole run, if positive
  std::string bench;                    // -test.bench: pattern of the benchmarks to run
};

// What a command line asks for: options to run with, the usage text, or nothing because it is
// wrong (fault says why).
struct ParsedOptions {
  Options options;
  bool help = false;
  std::string fault;
};

// Reads the arguments after the program name. An option is written -name=value or -name value,
// with one dash or two; a yes/no option may stand alone, and takes a following argument as its
// value only when that argument is a yes/no word (true, false, 1, 0...). -h and -help ask for
// the usage text. No arguments other than options are taken.
ParsedOptions parseOptions(std::span<const char* const> args);

// The usage text, one line per option.
std::string usage(std::string_view program);

}  // namespace tuk::runner
