#pragma once

#include <span>
#include <string_view>

namespace tuk::cli {

// Exit statuses of the tuk command.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;  // the input did not lex or parse, or a key was not found
inline constexpr int kUsage = 2;   // wrong usage
// The tool could not do its work: a file that cannot be read, output that cannot be written,
// memory that ran out.
inline constexpr int kTrouble = 2;

// Each subcommand takes its arguments (without the subcommand's name) and returns the status.
int lexCommand(std::span<const std::string_view> args);
int dumpCommand(std::span<const std::string_view> args);
int jsonCommand(std::span<const std::string_view> args);
int printCommand(std::span<const std::string_view> args);
int getCommand(std::span<const std::string_view> args);
int checkCommand(std::span<const std::string_view> args);

// Writes the usage text to standard error and returns kUsage.
int usageError();

}  // namespace tuk::cli
