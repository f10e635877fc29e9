#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tuk::cli {

// An option a command takes besides -h and --help, and the line its help gives it.
struct Option {
  std::string_view name;   // "-i"
  std::string_view about;  // "match keys without regard to case"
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

  bool has(std::string_view option) const;
};

// Whether an argument is an option (when no "--" came before it): it starts with "-" and is not
// "-" alone, which names standard input.
bool isOption(std::string_view arg);

// Sorts the arguments that follow a command's name. An argument that starts with "-", other
// than "-" alone, is an option, up to "--"; every argument after "--" is an operand. Options
// may come anywhere among the operands. When -h or --help is among the options, writes the
// command's help to standard output, sets status to kOk and returns nothing. On an option the
// command does not take or a wrong count of operands, writes that problem and the usage text to
// standard error, sets status to kUsage and returns nothing.
std::optional<Arguments> parseArguments(const Syntax& syntax,
                                        std::span<const std::string_view> args, int& status);

}  // namespace tuk::cli
