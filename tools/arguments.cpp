/*
 * Sorts a subcommand's arguments by its Syntax, and builds the help and usage errors from that
 * same Syntax. parseArguments walks the arguments once and only notes what it meets; after the
 * loop it answers help first, then an unknown option, a missing value and a wrong operand count.
 * Each of these writes its text, sets status and returns nothing, while on success status is left
 * as it was. The result holds views into args and the Syntax, so both must outlive it.
 */
#include "arguments.hpp"

#include <algorithm>
#include <string>

#include "commands.hpp"
#include "output.hpp"
#include "tuk/format.hpp"

namespace tuk::cli {

namespace {

// This table feeds the help text only. parseArguments matches these spellings itself, so an entry
// added here also needs a branch there.
constexpr Option kCommonOptions[] = {
    {"-h, --help", "print this help"},
    {"--", "the arguments after it are not options, even those that start with -"},
};

// "usage: tuk NAME [OPTION]... OPERANDS" and a newline.
void appendUsageLine(std::string& out, const Syntax& syntax) {
  out += "usage: tuk ";
  out += syntax.name;
  // An option with a value shows as "[--schema S]"; aliases appear only in the help's option
  // lines.
  for (const Option& option : syntax.options) {
    out += " [";
    out += option.name;
    if (!option.value.empty()) {
      out += ' ';
      out += option.value;
    }
    out += ']';
  }
  if (!syntax.operands.empty()) {
    out += ' ';
    out += syntax.operands;
  }
  out += '\n';
}

// How an option's help line names it: "-0, --null".
std::string spelling(const Option& option) {
  std::string out(option.name);
  if (!option.value.empty()) {
    out += ' ';
    out += option.value;
  }
  if (!option.alias.empty()) {
    out += ", ";
    out += option.alias;
  }
  return out;
}

// The usage line, what the command does, and a line for each option, their texts lined up.
std::string helpText(const Syntax& syntax) {
  std::string out;
  appendUsageLine(out, syntax);
  out += '\n';
  // The about text has to end with its own newline, as the next text is appended straight after
  // it.
  out += syntax.about;
  if (syntax.operands.find("FILE") != std::string_view::npos)
    out += "FILE is a path, or - for standard input.\n";
  out += "\noptions:\n";
  const std::span<const Option> lists[] = {syntax.options, kCommonOptions};
  std::size_t width = 0;
  for (const auto list : lists) {
    for (const Option& option : list)
      width = std::max(width, spelling(option).size());
  }
  for (const auto list : lists) {
    for (const Option& option : list) {
      const std::string name = spelling(option);
      out += "  ";
      out += name;
      // width is the maximum over these same names, so the subtraction cannot wrap below zero.
      // With a widest name of 12, "-h, --help" (10) gets 4 spaces.
      out.append(width - name.size() + 2, ' ');
      out += option.about;
      out += '\n';
    }
  }
  return out;
}

}  // namespace

bool isOption(std::string_view arg) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // "--" counts as an option here, which lets parseArguments get past its operand branch to the
  // one that ends the options.
  return arg.size() > 1 && arg[0] == '-' && !std::ranges::all_of(arg.substr(1), isDigit);
}

bool Arguments::has(std::string_view option) const {
  // Finds names only: parseArguments stores an option's name even when its alias was typed, so
  // "--warn" is found as "-W".
  return std::ranges::find(options, option) != options.end();
}

std::optional<std::string_view> Arguments::value(std::string_view option) const {
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    if (it->first == option) return it->second;
  }
  return std::nullopt;
}

std::optional<Arguments> parseArguments(const Syntax& syntax,
                                        std::span<const std::string_view> args, int& status) {
  Arguments found;
  std::optional<std::string_view> unknown;  // the first option the command does not take
  bool help = false;
  std::optional<std::string_view> valueless;  // the first option that lacks its value
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const auto option =
        std::ranges::find_if(syntax.options, [arg](const Option& o) { return o.spelledAs(arg); });
    // An option that takes a value, given as NAME=VALUE.
    const auto joined = std::ranges::find_if(syntax.options, [arg](const Option& o) {
      // The size test comes first so that the index of '=' is within arg. "--schema=" passes and
      // gives an empty value.
      return !o.value.empty() && arg.size() > o.name.size() && arg.starts_with(o.name) &&
             arg[o.name.size()] == '=';
    });
    // The command's own options are tried before isOption, or "-0" would end up as an operand. The
    // next argument is consumed unseen, so in "--schema -- a" the value is "--" and options go on.
    if (!optionsEnded && option != syntax.options.end() && !option->value.empty()) {
      found.options.push_back(option->name);
      if (i + 1 < args.size())
        found.values.emplace_back(option->name, args[++i]);
      else if (!valueless)
        valueless = arg;
    } else if (!optionsEnded && joined != syntax.options.end()) {
      found.options.push_back(joined->name);
      found.values.emplace_back(joined->name, arg.substr(joined->name.size() + 1));
    } else if (!optionsEnded && option != syntax.options.end()) {
      found.options.push_back(option->name);
    } else if (optionsEnded || !isOption(arg)) {
      // Standing before the "--" test, this branch makes a second "--" an operand.
      found.operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      help = true;
    } else if (!unknown) {
      unknown = arg;
    }
  }
  // Decided only after the loop, so help wins even when it follows a mistake.
  if (help) {
    put(stdout, helpText(syntax));
    status = kOk;
    return std::nullopt;
  }
  if (unknown) {
    status = usageError(syntax, "unknown option " + Quote(*unknown));
    return std::nullopt;
  }
  if (valueless) {
    status = usageError(syntax, "option " + Quote(*valueless) + " needs a value");
    return std::nullopt;
  }
  const std::size_t count = found.operands.size();
  if (count < syntax.minOperands || count > syntax.maxOperands) {
    // Reads as one sentence, such as "check needs at least one FILE".
    std::string problem(syntax.name);
    problem += ' ';
    problem += syntax.countProblem;
    status = usageError(syntax, problem);
    return std::nullopt;
  }
  return found;
}

int usageError(const Syntax& syntax, std::string_view problem) {
  std::string out = "tuk: ";
  out += problem;
  out += '\n';
  appendUsageLine(out, syntax);
  out += "see 'tuk ";
  out += syntax.name;
  out += " --help'\n";
  put(stderr, out);
  // Returned so that a command can report and exit in one statement, as check does.
  return kUsage;
}

}  // namespace tuk::cli
