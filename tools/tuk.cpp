// The tuk command: lexes, checks and converts tuk configuration files.
#include <cstdio>
#include <string_view>
#include <vector>

#include "commands.hpp"

namespace tuk::cli {

namespace {

constexpr std::string_view kVersion = "tuk 0.1.0\n";

constexpr std::string_view kUsageText =
    "usage: tuk COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  lex FILE      print the file's tokens, one a line\n"
    "\n"
    "FILE is a path, or - for standard input.\n"
    "  --help        print this text\n"
    "  --version     print the version\n";

void put(std::FILE* to, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), to);
}

}  // namespace

int usageError() {
  put(stderr, kUsageText);
  return kUsage;
}

}  // namespace tuk::cli

int main(int argc, char** argv) {
  using namespace tuk::cli;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return usageError();
  const std::string_view command = args[0];
  const std::span<const std::string_view> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h") {
    put(stdout, kUsageText);
    return kOk;
  }
  if (command == "--version") {
    put(stdout, kVersion);
    return kOk;
  }
  if (command == "lex") return lexCommand(rest);
  return usageError();
}
