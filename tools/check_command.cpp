#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "commands.hpp"
#include "error_report.hpp"
#include "load.hpp"
#include "read_file.hpp"
#include "schema_files.hpp"
#include "schema_lookup.hpp"
#include "schema_report.hpp"
#include "tuk/warnings.hpp"
#include "walk.hpp"

namespace tuk::cli {

namespace {

constexpr Option kCheckOptions[] = {
    {"--schema", "check every FILE against the schema in file S", {}, "S"},
    {"-W", "report warnings: what is legal but almost always a mistake", "--warn"},
    {"--warn=error", "report warnings, and fail when there are any"},
    {"--warn=none", "report no warnings"},
    kCompilerFormOption,
    kJsonFormOption,
};

// What checking files against their schemas needs across a run: the schemas loaded, the
// project files found broken (each reported once), how reports look.
struct SchemaCheck {
  std::filesystem::path flag;
  ReportForm form;
  bool warn;  // deprecated keys are reported
  SchemaFiles schemas;
  std::set<std::filesystem::path> brokenProjects;
};

// Checks a parsed file against the schema it uses, if any, and reports what is wrong. The status
// is kTrouble when its schema or project file could not be read or is broken (it could not be
// checked), kFailed for a problem, or with warningsFail a deprecated key, else kOk.
int checkSchema(SchemaCheck& run, const std::string& file, const Loaded& loaded,
                bool warningsFail) {
  const SchemaLookup lookup = FindSchema(file, loaded.text, run.flag);
  if (lookup.err) {
    if (run.brokenProjects.insert(lookup.file).second) {
      std::string reason;
      const std::string text = readFile(lookup.file, reason).value_or(std::string());
      reportError(lookup.file.string(), text, *lookup.err, run.form);
    }
    return kTrouble;
  }
  if (!lookup.source) return kOk;
  std::vector<SchemaProblem> problems;
  std::string schemaFile;
  if (lookup.source->kind == SchemaSource::Kind::SchemaFile) {
    problems = Schema::Load(loaded.text).problems;
  } else {
    const Schema* schema = run.schemas.get(lookup.source->schema);
    if (!schema) return kTrouble;
    problems = schema->Validate(*loaded.root);
    schemaFile = lookup.source->schema.string();
  }
  reportSchemaProblems(file, loaded.text, problems, schemaFile, run.form, run.warn);
  const bool failed = std::ranges::any_of(
      problems, [warningsFail](const SchemaProblem& p) { return !p.warning || warningsFail; });
  return failed ? kFailed : kOk;
}

// Parses every file, a folder standing for the *.tuk files in it (see filesIn), and reports
// those that fail, the warnings on those that parse where they are shown, and the problems that
// their schemas find. The status is the worst met: kTrouble if a file, folder or schema could
// not be read, a schema did not load, or a file parsed for want of memory, else kFailed if one
// did not parse, broke its schema or, with --warn=error, had a warning.
int check(const Arguments& args) {
  const bool warningsFail = args.has("--warn=error");
  const bool silent = args.has("--warn=none");
  if (silent && (warningsFail || args.has("-W"))) {
    return usageError(kCheckCommand.syntax, "check takes --warn=none alone of the warning options");
  }
  const ReportForm form = reportForm(args);
  // The plain form keeps its one line an error for scripts that read it; warnings there are
  // for a person at a terminal, or asked for.
  const bool warn = !silent && (warningsFail || args.has("-W") || form != ReportForm::Text ||
                                isatty(fileno(stderr)));
  SchemaCheck schemaCheck{.flag = std::string(args.value("--schema").value_or("")),
                          .form = form,
                          .warn = warn,
                          .schemas = SchemaFiles(form),
                          .brokenProjects = {}};
  int worst = kOk;
  for (const std::string& file : filesIn(args.operands, worst)) {
    int status = kOk;
    const auto loaded = loadText(file, status, form);
    if (!loaded) {
      worst = std::max(worst, status);
      continue;
    }
    if (warn) {
      const std::vector<Warning> warnings = Warnings(loaded->text, *loaded->root);
      reportWarnings(file, loaded->text, warnings, form);
      if (warningsFail && !warnings.empty()) worst = std::max(worst, kFailed);
    }
    worst = std::max(worst, checkSchema(schemaCheck, file, *loaded, warningsFail));
  }
  return worst;
}

}  // namespace

const Command kCheckCommand{
    .syntax =
        {
            .name = "check",
            .options = kCheckOptions,
            .operands = "FILE...",
            .minOperands = 1,
            .maxOperands = kNoLimit,
            .countProblem = "needs at least one FILE",
            .about =
                "Parses each FILE; prints nothing for one that parses, and for one that\n"
                "does not the error, the source line it names and a caret under the place\n"
                "to fix. Exit status 1 when a FILE does not parse. A folder stands for the\n"
                "*.tuk files in it and its subfolders, in order of their names; names that\n"
                "start with \".\" are skipped, and symbolic links to folders are not\n"
                "followed. A FILE named on the command line is taken whatever its name.\n"
                "Warnings are for octal numbers (0755), a value given twice in one body,\n"
                "keys of one body that differ only in case, and a heredoc's end marker that\n"
                "does not start its line. They are reported when standard error is a\n"
                "terminal, in the gnu and json forms, and with -W; never with --warn=none.\n"
                "They change the exit status only with --warn=error.\n"
                "\n"
                "A FILE that parses is then checked against its schema, if it has one, and\n"
                "each problem reported with the path of keys to it (a deprecated key as a\n"
                "warning). The schema is the first found of: --schema S; a comment\n"
                "\"#:schema PATH\" or \"//:schema PATH\" on one of the file's first 5 lines,\n"
                "PATH relative to the file's folder; the first rule { files = [GLOB...]\n"
                "schema = PATH } of the nearest tuk-schemas.tuk in the file's folder or above\n"
                "it whose GLOB matches the file (both relative to that file's folder; * and ?\n"
                "within a name, ** any number of folders); for a name ending in .schema.tuk,\n"
                "the rules of schemas themselves. Exit status 2 when a schema cannot be read\n"
                "or is broken.\n",
        },
    .run = check,
};

}  // namespace tuk::cli
