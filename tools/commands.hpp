#pragma once

#include <string_view>

#include "arguments.hpp"

namespace tuk::cli {

// Exit statuses of the tuk command.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;  // the input did not lex or parse, or a key was not found
inline constexpr int kUsage = 2;   // wrong usage
// The tool could not do its work: a file that cannot be read, output that cannot be written,
// memory that ran out.
inline constexpr int kTrouble = 2;

// A subcommand: what it takes, and what runs it once its arguments are sorted (they are then
// known to be of the right count). run returns the exit status.
struct Command {
  Syntax syntax;
  int (*run)(const Arguments& args);
};

extern const Command kLexCommand;
extern const Command kDumpCommand;
extern const Command kJsonCommand;
extern const Command kPrintCommand;
extern const Command kFromJsonCommand;
extern const Command kGetCommand;
extern const Command kCheckCommand;
extern const Command kFmtCommand;
extern const Command kSetCommand;
extern const Command kUnsetCommand;
extern const Command kLspCommand;
extern const Command kSchemaCommand;

// Writes "tuk: PROBLEM" and the whole usage text to standard error and returns kUsage: for a
// command line that names no command. A command's own usage error is usageError(syntax, ...).
int usageError(std::string_view problem);

}  // namespace tuk::cli
