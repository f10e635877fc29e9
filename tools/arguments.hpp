#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tuk::cli {

// An option a command takes besides -h and --help, and the line its help gives it.
struct Option {
  std::string_view name;        // "-0"
  std::string_view about;       // "separate the names with NUL bytes"
  std::string_view alias = {};  // another spelling of it, "--null"; the command sees only name
  // For an option that takes a value (--schema S), what its help calls the value: "S". The
  // value is the argument after the option, or follows it after '=' (--schema=S).
  std::string_view value = {};

  // Whether arg names this option: its name, or its alias when it has one. No option is
  // spelled as the empty argument, which is always an operand.
  constexpr bool spelledAs(std::string_view arg) const {
    return arg == name || (!alias.empty() && arg == alias);
  }
};

inline constexpr std::size_t kNoLimit = SIZE_MAX;

// What a command takes on its command line, and what its help says of it.
struct Syntax {
  std::string_view name;  // "get"
  std::span<const Option> options;
  std::string_view operands;  // as the usage line shows them: "FILE KEY..."
  std::size_t minOperands;
  std::size_t maxOperands;  // kNoLimit when there is none
  // Follows the command's name when the count of operands is wrong: "takes one FILE".
  std::string_view countProblem;
  std::string_view about;  // what the command does, in lines of help text
};

// The syntax of a command that takes one FILE and no options of its own.
constexpr Syntax oneFileSyntax(std::string_view name, std::string_view about) {
  return {
      .name = name,
      .options = {},
      .operands = "FILE",
      .minOperands = 1,
      .maxOperands = 1,
      .countProblem = "takes one FILE",
      .about = about,
  };
}

// A command line sorted into the options given and the operands (the FILEs and KEYs).
struct Arguments {
  std::vector<std::string_view> options;
  std::vector<std::string_view> operands;
  // The values of the options that take one, with the options' names, in command line order.
  std::vector<std::pair<std::string_view, std::string_view>> values;

  bool has(std::string_view option) const;
  // The value given to an option that takes one (the last, when it is given several times), or
  // nothing.
  std::optional<std::string_view> value(std::string_view option) const;
};

// Whether an argument is an option (when no "--" came before it): it starts with "-" and is
// neither "-" alone, which names standard input, nor "-" and digits only, like "-1", which is a
// number, as get's list index -1 is (parseArguments still takes a command's own option of that
// form, fmt's -0).
bool isOption(std::string_view arg);

// Sorts the arguments that follow a command's name. Up to "--", an argument that is one of the
// command's options (fmt's -0 among them, though it looks like a number) or that isOption is an
// option; every argument after "--" is an operand. Options may come anywhere among the
// operands. An option that takes a value takes the argument after it, whatever it is, or the
// text after its name and '='. When -h or --help is among the options, writes the command's help to
// standard output, sets status to kOk and returns nothing. On an option the command does not take
// or a wrong count of operands, writes that problem and the command's usage line to standard error
// (see usageError), sets status to kUsage and returns nothing.
std::optional<Arguments> parseArguments(const Syntax& syntax,
                                        std::span<const std::string_view> args, int& status);

// Writes "tuk: PROBLEM", the command's usage line and "see 'tuk NAME --help'" to standard
// error and returns kUsage.
int usageError(const Syntax& syntax, std::string_view problem);

}  // namespace tuk::cli
