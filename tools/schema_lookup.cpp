#include "schema_lookup.hpp"

#include <string>
#include <system_error>
#include <vector>

#include "read_file.hpp"
#include "tuk/format.hpp"
#include "tuk/parse.hpp"
#include "unicode/utf8.hpp"

namespace tuk::cli {

namespace fs = std::filesystem;

namespace {

// A directive counts on one of a file's first lines only, so that finding it reads no further.
constexpr std::int64_t kDirectiveLines = 5;
constexpr std::string_view kDirectives[] = {"#:schema", "//:schema"};
constexpr std::string_view kSchemaSuffix = ".schema.tuk";

constexpr bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// The folder that paths named in the file at path are relative to.
fs::path folderOf(const fs::path& path) {
  const fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// name as seen from folder: name itself when it is absolute, else the two joined, "." and ".."
// steps worked out as far as the joined text shows them.
fs::path resolved(const fs::path& folder, std::string_view name) {
  const fs::path p{std::string(name)};
  return p.is_absolute() ? p : (folder / p).lexically_normal();
}

// The directive on one of the text's first lines ("#:schema PATH", "//:schema PATH"), as the
// PATH it names and its line.
std::optional<std::pair<std::string_view, std::int64_t>> findDirective(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  for (std::int64_t line = 1; line <= kDirectiveLines && !text.empty(); ++line) {
    const std::size_t end = text.find('\n');
    const std::string_view content = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    for (const std::string_view directive : kDirectives) {
      if (!content.starts_with(directive)) continue;
      const std::string_view rest = content.substr(directive.size());
      // "#:schemata" is no directive: the word must end where the path starts.
      if (rest.empty() || !isBlank(rest.front())) continue;
      const std::string_view name = trimmed(rest);
      if (!name.empty()) return std::pair(name, line);
    }
  }
  return std::nullopt;
}

// An error at a node of a project file, its place and the length of its key marked.
Error errorAt(const Object& node, std::string_view problem) {
  const std::int64_t line = node.Line, column = node.Column;
  const auto length = std::int64_t(std::max<std::size_t>(utf8::count(node.Key), 1));
  Error err;
  err.message = "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                std::string(problem);
  err.line = line;
  err.column = column;
  err.at = {line, column, length};
  return err;
}

// One rule of a project file: the globs of the files it takes, the schema it gives them.
struct Rule {
  std::vector<std::string_view> globs;
  std::string_view schema;
  std::int64_t line = 0;
};

// The rules of a project file's tree, in order, or the first thing wrong with them.
std::optional<Error> readRules(const Object& root, std::vector<Rule>& rules) {
  for (const Object* head : Elem(&root, true)) {
    for (const Object* node = head; node; node = node->Next) {
      if (node->Key != std::string_view("rule"))
        return errorAt(*node,
                       "unknown key " + Quote(node->Key) +
                           ": a project file holds rule { files = [...]  schema = \"...\" }");
      if (node->Type != ValueTypeObject) return errorAt(*node, "\"rule\" must be a block");
      Rule rule;
      rule.line = node->Line;
      const Object* files = nullptr;
      const Object* schema = nullptr;
      // This rule's own entries: Elem would gather those of the rules after it too.
      const auto entries = node->AsObject();
      for (const Object* entry : entries ? *entries : ObjectList()) {
        if (entry->Next) return errorAt(*entry->Next, Quote(entry->Key) + " is given twice");
        if (entry->Key == std::string_view("files")) {
          files = entry;
        } else if (entry->Key == std::string_view("schema")) {
          schema = entry;
        } else {
          return errorAt(*entry,
                         "unknown key " + Quote(entry->Key) + ": a rule holds files and schema");
        }
      }
      if (!files) return errorAt(*node, "this rule has no files = [\"GLOB\", ...]");
      if (!schema) return errorAt(*node, "this rule has no schema = \"PATH\"");
      if (files->Type != ValueTypeList)
        return errorAt(*files, "\"files\" must be a list of globs: [\"config/*.tuk\"]");
      for (const Object* glob : Elem(files, true)) {
        const auto text = glob->AsString();
        if (!text) return errorAt(*glob, "a glob must be a string");
        rule.globs.push_back(*text);
      }
      const auto schemaText = schema->AsString();
      if (!schemaText || schemaText->empty())
        return errorAt(*schema, "\"schema\" must be the path of a schema file");
      rule.schema = *schemaText;
      rules.push_back(std::move(rule));
    }
  }
  return std::nullopt;
}

// The nearest project file above the file at path (whose folder is absolute), or nothing.
std::optional<fs::path> findProjectFile(const fs::path& folder) {
  for (fs::path dir = folder;; dir = dir.parent_path()) {
    std::error_code ec;
    const fs::path candidate = dir / kProjectFileName;
    if (fs::exists(candidate, ec)) return candidate;
    if (dir == dir.parent_path()) return std::nullopt;
  }
}

// The schema that the project file at project (found from the absolute file) gives the file, or
// none; shown is how the project file is named in reports.
SchemaLookup lookInProject(const fs::path& project, const fs::path& shown, const fs::path& file) {
  SchemaLookup out;
  std::string reason;
  const auto text = readFile(project, reason);
  if (!text) {
    out.err = Error();
    out.err->message = "cannot read: " + reason;
    out.file = shown;
    return out;
  }
  ParseResult parsed = Parse(*text);
  std::vector<Rule> rules;
  if (!parsed.err) parsed.err = readRules(*parsed.root, rules);
  if (parsed.err) {
    out.err = std::move(parsed.err);
    out.file = shown;
    return out;
  }
  const std::string relative = file.lexically_relative(project.parent_path()).generic_string();
  for (const Rule& rule : rules) {
    for (const std::string_view glob : rule.globs) {
      if (!GlobMatches(glob, relative)) continue;
      out.source = SchemaSource{.kind = SchemaSource::Kind::Project,
                                .schema = resolved(folderOf(shown), rule.schema),
                                .origin = shown,
                                .line = rule.line};
      return out;
    }
  }
  return out;
}

// The segments of a path or glob joined by '/', empty ones and "." left out.
std::vector<std::string_view> segments(std::string_view s) {
  std::vector<std::string_view> out;
  while (!s.empty()) {
    const std::size_t end = s.find('/');
    const std::string_view segment = s.substr(0, end);
    if (!segment.empty() && segment != ".") out.push_back(segment);
    s.remove_prefix(end == std::string_view::npos ? s.size() : end + 1);
  }
  return out;
}

constexpr bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Whether one segment matches one segment of a glob: '*' any run, '?' one code point. The
// pointers move forward only, but for a return to the byte after the last '*' and the text after
// where it last started: no text is read more than once a '*', so the time is the product of
// their lengths at worst, never more.
bool segmentMatches(std::string_view glob, std::string_view text) {
  std::size_t g = 0, t = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (g < glob.size() && glob[g] == '*') {
      star = ++g;
      resume = t;
    } else if (g < glob.size() && glob[g] == '?' && !isContinuation(text[t])) {
      ++g;
      ++t;
      while (t < text.size() && isContinuation(text[t]))
        ++t;
    } else if (g < glob.size() && glob[g] == text[t]) {
      ++g;
      ++t;
    } else if (star != std::string_view::npos) {
      g = star;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (g < glob.size() && glob[g] == '*')
    ++g;
  return g == glob.size();
}

SchemaLookup found(SchemaSource source) {
  SchemaLookup out;
  out.source = std::move(source);
  return out;
}

}  // namespace

bool GlobMatches(std::string_view glob, std::string_view path) {
  // The same walk as segmentMatches's, one level up: a "**" segment is the star, and any other
  // segment of the glob matches one segment of the path.
  const std::vector<std::string_view> globs = segments(glob), parts = segments(path);
  std::size_t g = 0, p = 0;
  std::size_t star = SIZE_MAX, resume = 0;
  while (p < parts.size()) {
    if (g < globs.size() && globs[g] == "**") {
      star = ++g;
      resume = p;
    } else if (g < globs.size() && segmentMatches(globs[g], parts[p])) {
      ++g;
      ++p;
    } else if (star != SIZE_MAX) {
      g = star;
      p = ++resume;
    } else {
      return false;
    }
  }
  while (g < globs.size() && globs[g] == "**")
    ++g;
  return g == globs.size();
}

SchemaLookup FindSchema(const fs::path& path, std::string_view text, const fs::path& flag) {
  if (!flag.empty()) return found({SchemaSource::Kind::Flag, flag, {}, 0});
  // Standard input has no folder of its own: what it names is relative to the working one, and
  // no project file or name speaks for it.
  const bool standardInput = path == "-";
  if (const auto directive = findDirective(text)) {
    const fs::path folder = standardInput ? fs::path(".") : folderOf(path);
    return found({SchemaSource::Kind::Directive, resolved(folder, directive->first), path,
                  directive->second});
  }
  if (standardInput) return {};
  std::error_code ec;
  const fs::path file = fs::absolute(path, ec).lexically_normal();
  if (ec) return {};
  if (const auto project = findProjectFile(file.parent_path())) {
    // Named as the file is: from the working folder when the file's path is relative.
    fs::path shown = *project;
    if (path.is_relative()) {
      const fs::path here = fs::current_path(ec);
      if (!ec) shown = project->lexically_relative(here);
    }
    SchemaLookup ruled = lookInProject(*project, shown, file);
    if (ruled.source || ruled.err) return ruled;
  }
  if (path.filename().string().ends_with(kSchemaSuffix))
    return found({SchemaSource::Kind::SchemaFile, {}, {}, 0});
  return {};
}

}  // namespace tuk::cli
