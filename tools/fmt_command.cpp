#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "commands.hpp"
#include "error_report.hpp"
#include "input.hpp"
#include "output.hpp"
#include "terminal_text.hpp"
#include "tuk/fmt.hpp"

namespace tuk::cli {

namespace {

constexpr Option kFmtOptions[] = {
    {"-w", "rewrite each FILE that is not formatted, in place"},
    {"--check", "print the name of each FILE that is not formatted; change nothing"},
};

// Writes "tuk: cannot write FILE: REASON" (from errno) and returns false.
bool cannotWrite(std::string_view file) {
  std::string message = "tuk: cannot write ";
  appendTerminalSafe(message, file);
  message += ": ";
  message += std::strerror(errno);
  message += '\n';
  put(stderr, message);
  return false;
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(std::size_t(n));
  }
  return true;
}

// Replaces the file's content with text at once: writes a new file beside the one the path
// leads to (through symbolic links, which stay), with its permissions, and renames it over it.
// A file that may not be written is not replaced. On failure reports it, removes the new file
// and leaves the old one as it was.
bool rewrite(std::string_view file, std::string_view text) {
  const std::string path(file);
  const std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr),
                                                           std::free);
  struct stat st;
  if (!target || ::stat(target.get(), &st) != 0 || ::access(target.get(), W_OK) != 0) {
    return cannotWrite(file);
  }
  const std::string_view real = target.get();
  std::string temp(real.substr(0, real.rfind('/') + 1));
  temp += ".tuk-fmt-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return cannotWrite(file);
  bool ok = writeAll(fd, text) && ::fchmod(fd, st.st_mode & 07777) == 0 && ::fsync(fd) == 0;
  int reason = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  if (ok && ::rename(temp.c_str(), target.get()) == 0) return true;
  if (ok) reason = errno;
  ::unlink(temp.c_str());
  errno = reason;
  return cannotWrite(file);
}

// Formats each FILE: prints it, rewrites it (-w) or names it when it would change (--check).
// The status is the worst met: kTrouble for a file that cannot be read or written, else
// kFailed for one that does not parse or, with --check, that is not formatted.
int fmt(const Arguments& args) {
  const bool write = args.has("-w");
  const bool check = args.has("--check");
  if (write && check) return usageError("fmt takes -w or --check, not both");
  if (write && std::ranges::find(args.operands, "-") != args.operands.end()) {
    return usageError("fmt -w cannot rewrite standard input");
  }
  int worst = kOk;
  for (const std::string_view file : args.operands) {
    const auto text = readInput(file);
    if (!text) {
      worst = kTrouble;
      continue;
    }
    const FormatResult formatted = Format(*text);
    if (formatted.err) {
      reportError(file, *text, *formatted.err);
      worst = std::max(worst, formatted.err->line > 0 ? kFailed : kTrouble);
    } else if (check) {
      if (formatted.text != *text) {
        std::string line(file);
        line += '\n';
        put(stdout, line);
        worst = std::max(worst, kFailed);
      }
    } else if (write) {
      if (formatted.text != *text && !rewrite(file, formatted.text)) worst = kTrouble;
    } else {
      put(stdout, formatted.text);
    }
  }
  return worst;
}

}  // namespace

const Command kFmtCommand{
    .syntax =
        {
            .name = "fmt",
            .options = kFmtOptions,
            .operands = "FILE...",
            .minOperands = 1,
            .maxOperands = kNoLimit,
            .countProblem = "needs at least one FILE",
            .about =
                "Prints each FILE in the standard layout: two spaces of indentation, an entry a\n"
                "line, the \"=\" of neighbouring assignments lined up, every comment kept where\n"
                "it stands, strings, heredocs and numbers as written. The result parses to the\n"
                "same tree. -w rewrites each FILE that changes instead, through a new file that\n"
                "takes its permissions and is renamed over it; --check prints the name of each\n"
                "FILE that would change, with exit status 1 when there is one. They do not go\n"
                "together, and -w does not take -. A FILE that does not parse, or that holds a\n"
                "NUL byte, gets an error as dump prints it, exit status 1, and is left as it\n"
                "is; the other FILEs are still formatted.\n",
        },
    .run = fmt,
};

}  // namespace tuk::cli
