/*
 * Carries out one whole run: reads the options, refuses a bad command line or processor list
 * before any check starts, then goes through the tables and turns the outcome into an exit code.
 * Run drives a Session, which matches names against a pattern, runs the selected checks one at a
 * time and remembers whether one failed. A false from runSelected means an invalid pattern, not a
 * failed check.
 */
#include "runner/runner.hpp"

#include "runner/cpu_list.hpp"
#include "runner/format.hpp"
#include "runner/options.hpp"
#include "runner/report.hpp"
#include "runner/watchdog.hpp"

namespace tuk::runner {
namespace {

class Session {
 public:
  Session(const Matcher& match, bool verbose, std::ostream& out, std::ostream& err)
      : match_(match), verbose_(verbose), out_(out), err_(err) {}

  // Runs the checks that the pattern selects, in order. False when the pattern is invalid (the
  // message is written then, and no check has run).
  bool runSelected(std::span<const Check> checks, const std::string& pattern,
                   std::string_view option) {
    for (const Check& check : checks) {
      MatchResult m = match_(pattern, check.name);
      if (m.err) {
        err_ << Sprintf("testing: invalid regexp for %s: %s\n", {option, *m.err});
        return false;
      }
      if (m.result) run(check);
    }
    return true;
  }

  bool passed() const { return passed_; }

 private:
  void run(const Check& check) {
    if (verbose_) reportRun(out_, check.name);
    Outcome outcome = runCheck(check);
    // Never set back to true, so one failure marks the whole run even if a repeat passes.
    if (outcome.failed) passed_ = false;
    if (outcome.failed || verbose_) reportResult(out_, check.name, outcome);
  }

  const Matcher& match_;
  bool verbose_;
  std::ostream& out_;
  std::ostream& err_;
  bool passed_ = true;
};

}  // namespace

int Run(const Suite& suite, std::span<const char* const> args, std::ostream& out,
        std::ostream& err) {
  std::string_view program = args.empty() ? "checks" : args[0];
  program = program.substr(program.find_last_of('/') + 1);
  ParsedOptions parsed = parseOptions(args.empty() ? args : args.subspan(1));
  if (parsed.help) {
    err << usage(program);
    return 0;
  }
  if (!parsed.fault.empty()) {
    err << parsed.fault << '\n' << usage(program);
    return 2;
  }
  const Options& options = parsed.options;
  CpuList cpu = parseCpuList(options.cpu);
  if (cpu.invalid) {
    err << Sprintf("testing: invalid value %q for -test.cpu\n", {*cpu.invalid});
    return 1;
  }

  // Made before the first check, as the limit covers all repeats together.
  Watchdog watchdog(options.timeout, err);
  Session session(suite.match, options.verbose, out, err);
  // Two processor entries with a count of 3 run the table 6 times; a count of 0 runs it not at
  // all.
  for (std::size_t c = 0; c < cpu.runs; ++c) {
    for (std::int64_t i = 0; i < options.count; ++i) {
      if (!session.runSelected(suite.tests, options.run, "-test.run") ||
          !session.runSelected(suite.examples, options.run, "-test.run")) {
        return 1;
      }
    }
  }
  // Benchmarks run once, after the repeats, and only when a pattern was given.
  if (!options.bench.empty() &&
      !session.runSelected(suite.benchmarks, options.bench, "-test.bench")) {
    return 1;
  }
  out << (session.passed() ? "PASS\n" : "FAIL\n");
  out.flush();
  return session.passed() ? 0 : 1;
}

}  // namespace tuk::runner
