/*
 * Passes the text of each FILE through Format, then prints the result, compares it with the text
 * or writes it back. Clashing options are turned away before any file is read, so the loop in fmt
 * meets at most one of -w and --check and, with neither, a single operand that is no folder. The
 * loop carries on past a file that fails and keeps the worst status for the end. kFmtCommand gives
 * out fmt as its run function, and fmt takes its syntax for usage errors.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "commands.hpp"
#include "error_report.hpp"
#include "output.hpp"
#include "report_form.hpp"
#include "rewrite.hpp"
#include "terminal_text.hpp"
#include "tuk/fmt.hpp"
#include "walk.hpp"

namespace tuk::cli {

namespace {

constexpr Option kFmtOptions[] = {
    {"-w", "rewrite each FILE that is not formatted, in place"},
    {"--check", "print the name of each FILE that is not formatted; change nothing"},
    {"-0", "with --check: end each name with a NUL byte, not a newline, and write it as it is",
     "--null"},
    kCompilerFormOption,
    kJsonFormOption,
};

// The report of a text that is not formatted, for the gnu and json forms of --check: an error at
// the start of the first line that formatting changes.
Error notFormatted(std::string_view text, std::string_view formatted) {
  // mismatch stops at the end of the shorter text, so when one text is the start of the other,
  // differ is still a valid place, possibly the end of text.
  const auto differ = std::ranges::mismatch(text, formatted).in1;
  const std::string_view before = text.substr(0, std::size_t(differ - text.begin()));
  const auto line = std::int64_t(std::ranges::count(before, '\n')) + 1;
  return {.message = "not formatted",
          .line = line,
          .column = 1,
          .notes = {{.message = "tuk fmt -w rewrites it", .line = 0, .column = 0, .help = true}},
          .at = {line, 1, 0}};
}

// Formats each FILE: prints it, rewrites it (-w) or names it when it would change (--check).
// Folders stand for the *.tuk files in them (see filesIn). The status is the worst met:
// kTrouble for a file that cannot be read or written, else kFailed for one that does not parse
// or, with --check, that is not formatted.
int fmt(const Arguments& args) {
  const bool write = args.has("-w");
  const bool check = args.has("--check");
  const bool null = args.has("-0");
  const ReportForm form = reportForm(args);
  if (write && check) return usageError(kFmtCommand.syntax, "fmt takes -w or --check, not both");
  if (null && !check) return usageError(kFmtCommand.syntax, "fmt takes -0 only with --check");
  // -w puts a new file in the place of the old one, and standard input has no such place.
  if (write && std::ranges::find(args.operands, "-") != args.operands.end()) {
    return usageError(kFmtCommand.syntax, "fmt -w cannot rewrite standard input");
  }
  // Printed one after another, formatted files could not be told apart.
  if (!write && !check) {
    if (args.operands.size() > 1) {
      return usageError(kFmtCommand.syntax, "fmt prints one FILE; give -w or --check for several");
    }
    // One folder passes the count above yet may stand for many files. Taking operands[0] needs the
    // minimum of one operand set in kFmtCommand.
    if (isFolder(args.operands[0])) {
      return usageError(kFmtCommand.syntax,
                        "fmt prints one FILE, not a folder; give -w or --check");
    }
  }
  int worst = kOk;
  for (const std::string& file : filesIn(args.operands, worst)) {
    const std::optional<Original> original = readOriginal(file, write);
    if (!original) {
      // kTrouble is the highest status, so it is set outright; kFailed goes through max below so
      // that it cannot lower an earlier kTrouble.
      worst = kTrouble;
      continue;
    }
    const std::string& text = original->text;
    const FormatResult formatted = Format(text);
    if (formatted.err) {
      reportError(file, text, *formatted.err, form);
      worst = std::max(worst, formatted.err->line > 0 ? kFailed : kTrouble);
    } else if (check) {
      if (formatted.text != text && form != ReportForm::Text) {
        reportError(file, text, notFormatted(text, formatted.text), form);
        worst = std::max(worst, kFailed);
      } else if (formatted.text != text) {
        std::string line;
        if (null) {
          // No path can hold a NUL, so even a raw name with a newline in it can be told from the
          // next. The NUL is added as a char, since the literal "\0" would append nothing.
          line = file;
          line += '\0';
        } else {
          appendTerminalSafe(line, file);
          line += '\n';
        }
        put(stdout, line);
        worst = std::max(worst, kFailed);
      }
    } else if (write) {
      // A file already in the standard layout is not touched, so it keeps its inode and times.
      if (formatted.text != text && !rewrite(file, *original, formatted.text)) worst = kTrouble;
    } else {
      put(stdout, formatted.text);
    }
  }
  return worst;
}

}  // namespace

// maxOperands has no limit because -w and --check take many files; the limit of one when printing
// depends on the options, so fmt checks it itself.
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
                "Prints FILE in the standard layout: two spaces of indentation, an entry a line,\n"
                "the \"=\" of neighbouring assignments lined up, every comment kept where it "
                "stands,\n"
                "strings, heredocs and numbers as written. The result parses to the same tree.\n"
                "Printing takes one FILE; for several, or a folder, give -w or --check.\n"
                "--check prints the name of each FILE that would change, one a line and made\n"
                "terminal-safe as errors are (with -0, each as it is and ended by a NUL byte), "
                "with\n"
                "exit status 1 when there is one; it changes nothing. With --format=gnu or\n"
                "--format=json it reports each such FILE as an error on standard error instead,\n"
                "at the first line that would change.\n"
                "-w rewrites each FILE that would change, through a new file in its folder that "
                "is\n"
                "renamed over it; a symbolic link stays, the file it leads to is rewritten. The "
                "new\n"
                "file keeps the permissions, the extended attributes, and the owner and group as "
                "far\n"
                "as the tool may set them (root may; others may set a group they are in); when "
                "the\n"
                "owner or group is not kept, the set-user-ID and set-group-ID bits are dropped. "
                "It\n"
                "gets a new inode and times. -w writes nothing, and reports it, for a FILE that "
                "is\n"
                "not a regular file, that has other hard links (a new file would break them), or\n"
                "that changed while it was being formatted. It does not take -, nor go with "
                "--check,\n"
                "and leaves no new file behind when stopped by SIGHUP, SIGINT or SIGTERM.\n"
                "A folder stands for the *.tuk files in it and its subfolders, in order of their\n"
                "names; names that start with \".\" are skipped, and symbolic links to folders are "
                "not\n"
                "followed. A FILE named on the command line is taken whatever its name.\n"
                "A FILE that does not parse, or that holds a NUL byte, gets an error as dump "
                "prints\n"
                "it, exit status 1, and is left as it is; the other FILEs are still formatted.\n",
        },
    .run = fmt,
};

}  // namespace tuk::cli
