// The tuk command: lexes, checks and converts tuk configuration files.
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands.hpp"
#include "output.hpp"
#include "tuk/format.hpp"
#include "tuk/version.hpp"

namespace tuk::cli {

namespace {

// TUK_VERSION_STRING has to expand to a string literal, because the compiler joins it to the
// literals on either side of it.
constexpr std::string_view kVersion = "tuk " TUK_VERSION_STRING "\n";

// Serves both --help, on standard output, and usageError, on standard error. The list is written
// by hand and not built from kCommands, so a command added to that table needs its lines here too.
constexpr std::string_view kUsageText =
    "usage: tuk COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  lex FILE              print the file's tokens, one a line\n"
    "  dump FILE             print the parsed tree in its one-line debug form\n"
    "  json FILE             print the tree as JSON\n"
    "  get [-i] FILE KEY...  print what the keys lead to, as JSON (a lone string as its text);\n"
    "                        a KEY on a list is an index (0 the first, -1 the last);\n"
    "                        -i matches keys without regard to case\n"
    "  check [--schema S] FILE...\n"
    "                        report the files that do not parse or break their schema\n"
    "  print FILE            print the tree as canonical tuk text\n"
    "  from-json FILE        print a tuk text for a JSON document\n"
    "  fmt [-w] [--check] [-0] FILE...\n"
    "                        print a file in the standard layout, comments kept;\n"
    "                        -w rewrites the files, --check names those that would change\n"
    "  set [-w] [-s] FILE KEY... VALUE\n"
    "                        change or add one entry, every other byte kept; -w rewrites FILE\n"
    "  unset [-w] FILE KEY...\n"
    "                        remove one entry or list element, every other byte kept\n"
    "  schema check SCHEMA...\n"
    "                        report the schemas that are broken\n"
    "  schema export --json-schema SCHEMA\n"
    "                        print a schema as a JSON Schema\n"
    "  lsp                   serve the Language Server Protocol on standard input and output\n"
    "  --help                print this text\n"
    "  --version             print the version\n"
    "\n"
    "tuk COMMAND --help prints what COMMAND does and its options.\n"
    "FILE is a path, or - for standard input. check and fmt take folders too: every\n"
    "*.tuk file in them and their subfolders, hidden ones skipped.\n"
    "After --, every argument is a FILE or KEY, even one that starts with -.\n"
    "Exit status: 0 on success, 1 when an input does not parse or breaks its schema, a\n"
    "key is not found, an edit is refused or fmt --check finds a file that would change,\n"
    "2 for wrong usage, a file that cannot be read or written, a schema that cannot be\n"
    "read or is broken, output that cannot be written, or memory running out.\n";

// The order here is the order in which unknownCommand lists the names. run takes the first entry
// whose name matches, so names must be unique for each entry to be reachable.
constexpr const Command* kCommands[] = {
    &kLexCommand,   &kDumpCommand,  &kJsonCommand,     &kGetCommand,
    &kCheckCommand, &kPrintCommand, &kFromJsonCommand, &kFmtCommand,
    &kSetCommand,   &kUnsetCommand, &kSchemaCommand,   &kLspCommand,
};

// Writes "tuk: unknown command NAME" (or option), the names of the commands and a pointer to
// the help to standard error, and returns kUsage.
int unknownCommand(std::string_view command) {
  // isOption changes only the wording: a mistyped option and a mistyped command both end in the
  // same list and the same status.
  std::string out = isOption(command) ? "tuk: unknown option " : "tuk: unknown command ";
  out += Quote(command);
  out += "\ncommands:";
  for (const Command* c : kCommands) {
    out += ' ';
    out += c->syntax.name;
  }
  out += "\nsee 'tuk --help'\n";
  put(stderr, out);
  return kUsage;
}

// Takes the arguments without the program name and returns the status that main hands to
// finishOutput.
int run(const std::vector<std::string_view>& args) {
  if (args.empty()) return usageError("no command");
  const std::string_view command = args[0];
  // Needs the check for an empty args above. With a command alone, begin() + 1 equals end() and
  // rest is empty. The span borrows the storage of args, which outlives the command's run.
  const std::span<const std::string_view> rest(args.begin() + 1, args.end());
  // Only the first argument is compared here, so in "tuk json --help" the option reaches
  // parseArguments through rest.
  if (command == "--help" || command == "-h") {
    put(stdout, kUsageText);
    return kOk;
  }
  if (command == "--version") {
    put(stdout, kVersion);
    return kOk;
  }
  for (const Command* c : kCommands) {
    if (c->syntax.name != command) continue;
    // Used only when parseArguments gives no result: the command is then not run, and whatever
    // parseArguments left in status is returned.
    int status = kOk;
    const auto parsed = parseArguments(c->syntax, rest, status);
    return parsed ? c->run(*parsed) : status;
  }
  return unknownCommand(command);
}

// The message is a literal, so no string has to be built here just after an allocation has failed.
int outOfMemory() {
  put(stderr, "tuk: out of memory\n");
  return kTrouble;
}

}  // namespace

// Has external linkage, unlike the helpers above, so other files can call it. For "no command" it
// writes "tuk: no command", then the whole usage text.
int usageError(std::string_view problem) {
  std::string out = "tuk: ";
  out += problem;
  out += '\n';
  out += kUsageText;
  put(stderr, out);
  return kUsage;
}

}  // namespace tuk::cli

int main(int argc, char** argv) {
  using namespace tuk::cli;
  holdStandardStreams();
  int status = kOk;
  try {
    // For "tuk json a.tuk", argc is 3 and the vector holds "json" and "a.tuk". It is built inside
    // the try, so a failure to allocate it is handled as well.
    status = run(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    status = outOfMemory();
  } catch (const std::length_error&) {  // a request beyond what any allocation can give
    status = outOfMemory();
  }
  // Normal returns and both handlers meet here, and the exit status is what finishOutput returns,
  // not status itself. An early return from main would skip that step.
  return finishOutput(status);
}
