// Sorts any command line with the command's argument parser and checks where each argument
// lands: an empty argument, "-" and "-" with digits are never options, every argument but the
// first "--" lands in exactly one place, options are the command's own, spelled as one of them,
// every argument after "--" is an operand, and operands keep their order; an option that takes a
// value takes the argument after it, whatever it is, or the text after its name and '='.
//
// The input is the command line: its first byte picks a command, the rest are the arguments,
// separated by NUL bytes (so that empty ones come easily). An argument that is byte 1 and one
// more byte stands for a spelling the command knows: one of its options or their aliases, or
// "-h", "--help", "--", "-" or "".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arguments.hpp"
#include "commands.hpp"

namespace {

using namespace tuk::cli;

void require(bool ok) {
  if (!ok) std::abort();
}

const Command* const kCommands[] = {
    &kLexCommand,      &kDumpCommand,  &kJsonCommand,  &kPrintCommand,
    &kFromJsonCommand, &kGetCommand,   &kCheckCommand, &kFmtCommand,
    &kSetCommand,      &kUnsetCommand, &kLspCommand,   &kSchemaCommand,
};

// The spelling that an argument of byte 1 and n stands for.
std::string_view knownSpelling(const Syntax& syntax, unsigned char n) {
  constexpr std::string_view kCommon[] = {"-h", "--help", "--", "-", ""};
  const std::size_t options = syntax.options.size();
  const std::size_t i = n % (2 * options + std::size(kCommon));
  if (i < 2 * options) return i % 2 == 0 ? syntax.options[i / 2].name : syntax.options[i / 2].alias;
  return kCommon[i - 2 * options];
}

// The command's option named name, or null.
const Option* optionNamed(const Syntax& syntax, std::string_view name) {
  for (const Option& o : syntax.options) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

}  // namespace

// The parser writes help to standard output and usage to standard error: both go to /dev/null.
// Standard error is swapped as a stream only (glibc lets a program set it), so that libFuzzer,
// which took the stream before this runs, and the sanitizers, which write to descriptor 2, still
// report.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  require(std::freopen("/dev/null", "w", stdout) != nullptr);
  stderr = std::fopen("/dev/null", "w");
  require(stderr != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Syntax& syntax = kCommands[data[0] % std::size(kCommands)]->syntax;
  const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::vector<std::string> words;  // the arguments, each in storage of its own
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t end = std::min(line.find('\0', start), line.size());
    std::string word(line.substr(start, end - start));
    if (word.size() == 2 && word[0] == '\1')
      word = knownSpelling(syntax, static_cast<unsigned char>(word[1]));
    words.push_back(std::move(word));
    start = end + 1;
  }
  const std::vector<std::string_view> args(words.begin(), words.end());
  std::size_t dashes = args.size();  // the first "--"
  for (std::size_t i = 0; i < args.size() && dashes == args.size(); ++i) {
    if (args[i] == "--") dashes = i;
  }

  for (const std::string_view arg : args) {
    if (isOption(arg)) require(arg.size() > 1 && arg[0] == '-');
    const bool number = arg.size() > 1 && arg[0] == '-' &&
                        arg.find_first_not_of("0123456789", 1) == std::string_view::npos;
    if (arg.empty() || arg == "-" || number) require(!isOption(arg));
  }

  int status = -1;
  const auto parsed = parseArguments(syntax, args, status);
  if (!parsed) {
    require(status == kOk || status == kUsage);
    return 0;
  }
  const Arguments& found = *parsed;
  // Operands are arguments themselves, not copies: each is traced to the one it came from, in
  // order. The arguments before "--" that are not operands are the options, in order.
  std::size_t operand = 0;
  std::size_t option = 0;
  std::size_t value = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i == dashes) continue;
    if (operand < found.operands.size() && found.operands[operand].data() == args[i].data()) {
      ++operand;
      continue;
    }
    require(i < dashes);  // after "--" every argument is an operand
    require(!args[i].empty());
    require(option < found.options.size());
    const Option* o = optionNamed(syntax, found.options[option]);
    require(o != nullptr);
    ++option;
    if (o->value.empty()) {
      require(o->spelledAs(args[i]));
      continue;
    }
    require(value < found.values.size() && found.values[value].first == o->name);
    const std::string_view given = found.values[value++].second;
    if (o->spelledAs(args[i])) {
      // The next argument is the value, itself; a "--" taken so does not end the options.
      require(i + 1 < args.size() && given.data() == args[i + 1].data());
      if (++i == dashes) {
        dashes = args.size();
        for (std::size_t j = i + 1; j < args.size() && dashes == args.size(); ++j) {
          if (args[j] == "--") dashes = j;
        }
      }
    } else {
      require(args[i].starts_with(o->name) && args[i].size() > o->name.size() &&
              args[i][o->name.size()] == '=' && given == args[i].substr(o->name.size() + 1));
    }
  }
  require(operand == found.operands.size() && option == found.options.size() &&
          value == found.values.size());
  return 0;
}
