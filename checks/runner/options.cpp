/*
 * Turns command-line arguments into Options by means of one table, kFlags, which also supplies the
 * usage text. parseOptions splits each argument into a name and perhaps a value, finds the row by
 * name, settles where the value comes from and lets the row's set function check or store it.
 * Reading stops at the first fault, and the result then carries default options and the reason.
 * When an option is repeated, the later value replaces the earlier one.
 */
#include "runner/options.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

#include "runner/duration.hpp"
#include "runner/format.hpp"

namespace tuk::runner {
namespace {

// Why a value was refused; nothing when it was taken.
using Refusal = std::optional<std::string_view>;

std::optional<bool> parseBool(std::string_view v) {
  for (std::string_view yes : {"1", "t", "T", "true", "TRUE", "True"}) {
    if (v == yes) return true;
  }
  for (std::string_view no : {"0", "f", "F", "false", "FALSE", "False"}) {
    if (v == no) return false;
  }
  return std::nullopt;
}

// A null to means the value is checked for form and then dropped; a refused value leaves the
// target unchanged.
Refusal setBool(bool* to, std::string_view v) {
  std::optional<bool> b = parseBool(v);
  if (!b) return "parse error";
  if (to) *to = *b;
  return std::nullopt;
}

constexpr std::int64_t kAnyInt = std::numeric_limits<std::int64_t>::min();

// Takes decimal digits with an optional minus; from_chars accepts neither leading blanks nor a
// plus, and text left over is a parse error. Values below least are refused, and a null to checks
// without storing.
Refusal setInt(std::int64_t* to, std::string_view v, std::int64_t least) {
  std::int64_t n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec == std::errc::result_out_of_range) return "value out of range";
  if (ec != std::errc() || end != v.data() + v.size()) return "parse error";
  if (n < least) return "parse error";
  if (to) *to = n;
  return std::nullopt;
}

// One row of the option table. yesNo marks an option that may stand without a value; set returns
// the reason for a refusal, a view that stays valid because the reasons are string literals.
struct Flag {
  std::string_view name;
  bool yesNo;
  std::string_view meta;  // what the value is, for the usage text
  std::string_view help;
  Refusal (*set)(Options&, std::string_view);
};

// The usage text lists the rows in this order. The lambdas capture nothing, as they must to fit
// the plain function pointer in set.
constexpr std::array kFlags = {
    Flag{"test.run", false, "regexp", "run only the checks whose names match regexp",
         [](Options& o, std::string_view v) -> Refusal {
           // Only copied here; an invalid pattern shows when the runner first matches a name.
           o.run = v;
           return std::nullopt;
         }},
    Flag{"test.v", true, "", "verbose: print a line for each check run and passed",
         [](Options& o, std::string_view v) { return setBool(&o.verbose, v); }},
    Flag{"test.count", false, "n", "run the checks n times (default 1)",
         [](Options& o, std::string_view v) { return setInt(&o.count, v, 0); }},
    Flag{"test.cpu", false, "list", "run the checks once for each processor count in list",
         [](Options& o, std::string_view v) -> Refusal {
           // Kept as text; Run has parseCpuList check it later, so a bad list is not a fault here.
           o.cpu = v;
           return std::nullopt;
         }},
    Flag{"test.parallel", false, "n", "run at most n checks at once (none asks to)",
         [](Options&, std::string_view v) { return setInt(nullptr, v, 1); }},
    Flag{"test.short", true, "", "ask the checks to run a smaller set (none does)",
         [](Options&, std::string_view v) { return setBool(nullptr, v); }},
    Flag{"test.timeout", false, "d", "end the process if the run takes longer than d (0: no limit)",
         [](Options& o, std::string_view v) -> Refusal {
           std::optional<std::chrono::nanoseconds> d = parseDuration(v);
           if (!d) return "parse error";
           o.timeout = *d;
           return std::nullopt;
         }},
    Flag{"test.bench", false, "regexp", "run the benchmarks whose names match regexp",
         [](Options& o, std::string_view v) -> Refusal {
           o.bench = v;
           return std::nullopt;
         }},
    Flag{"test.benchtime", false, "d", "accepted; no effect",
         [](Options&, std::string_view) -> Refusal { return std::nullopt; }},
    Flag{"test.benchmem", true, "", "accepted; no effect",
         [](Options&, std::string_view v) { return setBool(nullptr, v); }},
    Flag{"test.outputdir", false, "dir", "accepted; no effect",
         [](Options&, std::string_view) -> Refusal { return std::nullopt; }},
    Flag{"test.coverprofile", false, "file", "accepted; no effect",
         [](Options&, std::string_view) -> Refusal { return std::nullopt; }},
    Flag{"test.memprofile", false, "file", "accepted; no effect",
         [](Options&, std::string_view) -> Refusal { return std::nullopt; }},
    Flag{"test.memprofilerate", false, "n", "accepted; no effect",
         [](Options&, std::string_view v) { return setInt(nullptr, v, kAnyInt); }},
    Flag{"test.cpuprofile", false, "file", "accepted; no effect",
         [](Options&, std::string_view) -> Refusal { return std::nullopt; }},
    Flag{"test.blockprofile", false, "file", "accepted; no effect",
         [](Options&, std::string_view) -> Refusal { return std::nullopt; }},
    Flag{"test.blockprofilerate", false, "n", "accepted; no effect",
         [](Options&, std::string_view v) { return setInt(nullptr, v, kAnyInt); }},
    Flag{"test.trace", false, "file", "accepted; no effect",
         [](Options&, std::string_view) -> Refusal { return std::nullopt; }},
};

const Flag* findFlag(std::string_view name) {
  for (const Flag& s : kFlags) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

ParsedOptions faulty(std::string fault) {
  ParsedOptions p;
  p.fault = std::move(fault);
  return p;
}

}  // namespace

ParsedOptions parseOptions(std::span<const char* const> args) {
  ParsedOptions parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') return faulty(Sprintf("unexpected argument %q", {arg}));
    // One or two dashes are dropped; a third is caught just below as bad syntax.
    std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
    if (name.empty() || name[0] == '-' || name[0] == '=') {
      return faulty(Sprintf("bad flag syntax: %s", {arg}));
    }
    // Stays empty when no "=" was given, which differs from "-test.run=" with its empty value.
    std::optional<std::string_view> value;
    if (std::size_t eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (name == "h" || name == "help") {
      // Help wins over whatever follows, but a fault earlier in the line has already returned.
      parsed.help = true;
      return parsed;
    }
    const Flag* flag = findFlag(name);
    if (!flag) return faulty(Sprintf("flag provided but not defined: -%s", {name}));
    if (!value && flag->yesNo) {
      // Standing alone means true. The next argument is used up only if it is a yes/no word:
      // "-test.v false" takes both, "-test.v -test.run x" only the first.
      value = "true";
      if (i + 1 < args.size() && parseBool(args[i + 1])) value = args[++i];
    } else if (!value) {
      if (i + 1 == args.size()) return faulty(Sprintf("flag needs an argument: -%s", {name}));
      // The next argument is taken even if it begins with a dash.
      value = args[++i];
    }
    if (Refusal why = flag->set(parsed.options, *value)) {
      return faulty(Sprintf("invalid value %q for flag -%s: %s", {*value, name, *why}));
    }
  }
  return parsed;
}

std::string usage(std::string_view program) {
  std::string out = Sprintf("usage: %s [options]\n", {program});
  for (const Flag& s : kFlags) {
    std::string left = "  -";
    left.append(s.name);
    if (!s.meta.empty()) left.append(" ").append(s.meta);
    // Pads to a column 28 wide, or by one space when the left part is too long for it: "  -test.v"
    // has 9 characters and gets 19 blanks.
    left.resize(std::max<std::size_t>(left.size() + 1, 28), ' ');
    out.append(left).append(s.help).append("\n");
  }
  return out;
}

}  // namespace tuk::runner
