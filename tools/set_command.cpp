// The subcommands that change one entry of a file and keep the rest as written: set and unset.
#include <optional>
#include <span>
#include <string>

#include "commands.hpp"
#include "edit_target.hpp"
#include "error_report.hpp"
#include "output.hpp"
#include "report_form.hpp"
#include "rewrite.hpp"
#include "terminal_text.hpp"
#include "tuk/document.hpp"
#include "tuk/format.hpp"
#include "tuk/parse.hpp"

namespace tuk::cli {

namespace {

constexpr Option kUnsetOptions[] = {
    {"-w", "rewrite FILE in place rather than print it"},
    kCompilerFormOption,
    kJsonFormOption,
};
// The names here are the strings that set and editFile ask args.has for, so a new spelling must be
// made in both places.
constexpr Option kSetOptions[] = {
    {"-w", "rewrite FILE in place rather than print it"},
    {"-s", "take VALUE as a string, whatever it holds"},
    kCompilerFormOption,
    kJsonFormOption,
};

// The help that the parser gives for text read as a value, such as "write 16 for 0x10", its
// notes joined by "; "; empty when it gives none.
std::string valueHelp(std::string_view text) {
  // The parser reads whole entries, so the value is put behind a made-up key: 0x10 becomes the
  // line x = 0x10. Text that parses this way although it is not one value, such as 1 followed by a
  // second entry on a new line, gives no error and so no help, and the caller falls back on its
  // own advice.
  std::string entry = "x = ";
  entry += text;
  entry += '\n';
  const ParseResult parsed = Parse(entry);
  std::string help;
  if (!parsed.err) return help;
  for (const Error::Note& note : parsed.err->notes) {
    // Notes not marked as help are left out, since the result is put into a sentence that tells
    // the user what to write.
    if (!note.help) continue;
    if (!help.empty()) help += "; ";
    help += note.message;
  }
  return help;
}

// Opens FILE, makes the edit and prints or rewrites the result. A problem is reported, and the
// file left as it was: one that does not parse, or an edit refused, exit status 1; a file that
// cannot be read or written, 2.
int editFile(const Arguments& args, const auto& edit) {
  const bool write = args.has("-w");
  const std::string_view file = args.operands[0];
  std::optional<Original> original = readOriginal(file, write);
  if (!original) return kTrouble;
  DocumentResult opened = Document::Parse(original->text);
  if (opened.err) {
    reportError(file, original->text, *opened.err, reportForm(args));
    return opened.err->line > 0 ? kFailed : kTrouble;
  }
  Document& doc = *opened.doc;
  // An edit that returns an error ends the command before anything is printed or written, so a
  // refused edit leaves no partial result.
  if (const EditError err = edit(doc)) {
    std::string line = "tuk: ";
    appendTerminalSafe(line, file);
    line += ": ";
    appendTerminalSafe(line, *err);
    line += '\n';
    put(stderr, line);
    return kFailed;
  }
  if (write) {
    // An edit that leaves the text equal to the original, such as setting a value already there,
    // skips the write and still succeeds.
    if (doc.Text() != original->text && !rewrite(file, *original, doc.Text())) return kTrouble;
    return kOk;
  }
  put(stdout, doc.Text());
  return kOk;
}

int set(const Arguments& args) {
  // Tested before editFile, so the command fails without first reading standard input.
  if (args.has("-w") && args.operands[0] == "-") {
    return usageError(kSetCommand.syntax, "set -w cannot rewrite standard input");
  }
  // The operands are FILE, the KEYs and VALUE, so the KEYs are all but the first and last: for f a
  // b 1 there are 4 operands and the 2 steps a b. The count is unsigned and would wrap below two
  // operands, which is why kSetCommand's minOperands matters here.
  const auto steps = std::span(args.operands).subspan(1, args.operands.size() - 2);
  const std::string_view text = args.operands.back();
  const ValueText value = args.has("-s") ? ValueText(text) : ValueText::Parsed(text);
  // With -s the text is taken as it stands and this test is passed over. Otherwise a bad VALUE is
  // a usage error, found before FILE is opened.
  if (!value.error().empty() && !args.has("-s")) {
    std::string problem = "VALUE ";
    appendTerminalSafe(problem, Quote(text));
    problem += " is not one tuk value: ";
    const std::string help = valueHelp(text);
    appendTerminalSafe(problem, help.empty() ? "write a string in quotes" : help);
    problem += ", or give -s";
    return usageError(kSetCommand.syntax, problem);
  }
  return editFile(args, [&](Document& doc) -> EditError {
    // The entry set must be one: where it is still to be added, the block it goes into must be.
    const Object& root = doc.Root();
    // end.steps splits the KEYs into those followed and those still to be made: for a b c with
    // end.steps 2, keys is a b and the rest is c. Several matches are looked for when the entry is
    // there, or when the followed keys end at a block that can take the rest. With no keys
    // followed the entry goes into the root, of which there is one. In the remaining cases, such
    // as a KEY through a plain value, doc.Set decides.
    const PathEnd end = root.Walk(steps);
    const auto keys = steps.first(end.steps);
    if (end.node || (!keys.empty() && root.Walk(keys).node->Type == ValueTypeObject)) {
      if (const auto why = severalNamed(root, keys, steps.subspan(end.steps)))
        return "cannot set " + pathText(steps) + ": " + *why;
    }
    return doc.Set(DocPath(steps), value);
  });
}

int unset(const Arguments& args) {
  if (args.has("-w") && args.operands[0] == "-") {
    return usageError(kUnsetCommand.syntax, "unset -w cannot rewrite standard input");
  }
  const auto steps = std::span(args.operands).subspan(1);
  return editFile(args, [&](Document& doc) -> EditError {
    // The last argument is empty because nothing is to be added: only the entry the KEYs lead to
    // must be the sole one. This comes before Remove, so that no one of several matches is picked
    // silently.
    if (const auto why = severalNamed(doc.Root(), steps, {}))
      return "cannot unset " + pathText(steps) + ": " + *why;
    return doc.Remove(DocPath(steps));
  });
}

}  // namespace

// The minimum of 3 stands for FILE, one KEY and VALUE; set takes its operands apart by position
// and relies on it.
const Command kSetCommand{
    .syntax =
        {
            .name = "set",
            .options = kSetOptions,
            .operands = "FILE KEY... VALUE",
            .minOperands = 3,
            .maxOperands = kNoLimit,
            .countProblem = "needs a FILE, at least one KEY and a VALUE",
            .about =
                "Sets the entry that the KEYs lead to (as get follows them) to VALUE, a tuk\n"
                "value: 8080, 2.5, true, null, \"text\", [1, 2] or { a = 1 } (with -s, VALUE is a\n"
                "string as it stands). Prints FILE with that change alone: every other byte,\n"
                "comments and layout included, stays as it is. A key that is not there is added\n"
                "after the last entry of the deepest block the KEYs reach, indented as it is, "
                "with\n"
                "the blocks the other KEYs name made on the way. A KEY that is a key of a section\n"
                "header before its last (a of a b { }) splits the header there, a { b { } y = 2 "
                "},\n"
                "so that the block stays one block. In a list a KEY is an index, and the element\n"
                "must be there. A number after a key picks one of its nodes, as get reads it\n"
                "(route 1 match); KEYs that lead to more than one entry (a key or block given\n"
                "more than once), or to more than one block to add it to, are refused, with the\n"
                "KEYs that name each. A text that ends with a line end, set in place of a\n"
                "heredoc, is written as a heredoc again. -w rewrites FILE in place as fmt -w\n"
                "does, when it changes. A FILE that does not parse gets its error; a KEY through\n"
                "a value that holds no keys, or an index that is not there: \"tuk: FILE:\n"
                "PROBLEM\" on standard error. Both exit with status 1 and change nothing.\n",
        },
    .run = set,
};

// The minimum of 2 gives unset a FILE at index 0 and at least one step, so Remove is not asked for
// an empty path.
const Command kUnsetCommand{
    .syntax =
        {
            .name = "unset",
            .options = kUnsetOptions,
            .operands = "FILE KEY...",
            .minOperands = 2,
            .maxOperands = kNoLimit,
            .countProblem = "needs a FILE and at least one KEY",
            .about =
                "Removes the entry or list element that the KEYs lead to (as get follows them)\n"
                "and prints FILE without it: an entry goes with the comment lines right above it\n"
                "and the comment after it, a list element with its comma; every other byte stays\n"
                "as it is. A number after a key picks one of its nodes, as get reads it\n"
                "(route 1); KEYs that lead to more than one entry (a key or block given more\n"
                "than once) are refused, with the KEYs that name each. -w rewrites FILE in place\n"
                "as fmt -w does. KEYs that lead nowhere: tuk: FILE: not found: \"KEY\" >\n"
                "\"KEY\"... on standard error, exit status 1.\n",
        },
    .run = unset,
};

}  // namespace tuk::cli
