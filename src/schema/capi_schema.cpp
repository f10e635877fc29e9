// The schema functions of the C interface (tuk.h): thin wrappers over tuk::Schema that catch
// everything at the border. They live in the schema library, so that the core's C interface
// needs no RE2.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "capi/handles.hpp"
#include "tuk/schema.hpp"
#include "tuk/tuk.h"

struct tuk_schema {
  tuk::Schema schema;
};

// The problems with their texts, made once so that reading them from many threads changes
// nothing.
struct tuk_schema_problems {
  std::vector<tuk::SchemaProblem> problems;
  std::vector<std::string> texts;
};

namespace {

// The problems in a handle, their texts made; throws when memory runs out.
std::unique_ptr<tuk_schema_problems> problemsOf(std::vector<tuk::SchemaProblem> problems) {
  auto out = std::make_unique<tuk_schema_problems>();
  out->problems = std::move(problems);
  out->texts.reserve(out->problems.size());
  for (const tuk::SchemaProblem& p : out->problems)
    out->texts.push_back(p.text());
  return out;
}

const tuk::SchemaProblem* problemAt(const tuk_schema_problems* problems, size_t i) {
  return problems && i < problems->problems.size() ? &problems->problems[i] : nullptr;
}

// A view of text as tuk.h gives texts: NUL-terminated, its length through len when asked.
const char* view(const std::string& text, size_t* len) {
  if (len) *len = text.size();
  return text.c_str();
}

const char* empty(size_t* len) {
  if (len) *len = 0;
  return "";
}

// The error of a schema that breaks the rules: the first problem's text, at its place.
tuk::Error firstProblem(const tuk_schema_problems& problems) {
  if (problems.problems.empty()) return {"the schema breaks the rules of schemas", 0, 0, {}, {}};
  const tuk::SchemaProblem& first = problems.problems.front();
  return {problems.texts.front(), first.pos.line, first.pos.column, {}, {}};
}

}  // namespace

extern "C" {

tuk_schema* tuk_schema_load(const char* text, size_t len, tuk_schema_problems** problems,
                            tuk_error** err) {
  try {
    tuk::SchemaLoad loaded = tuk::Schema::Load(std::string_view(text ? text : "", text ? len : 0));
    if (loaded.schema) return new tuk_schema{std::move(*loaded.schema)};
    if (loaded.err) {
      if (err) *err = new tuk_error{std::move(*loaded.err)};
      return nullptr;
    }
    std::unique_ptr<tuk_schema_problems> all = problemsOf(std::move(loaded.problems));
    if (err) *err = new tuk_error{firstProblem(*all)};
    if (problems) *problems = all.release();
    return nullptr;
  } catch (...) {
    return nullptr;
  }
}

void tuk_schema_free(tuk_schema* schema) {
  delete schema;
}

const char* tuk_schema_doc(const tuk_schema* schema, size_t* len) {
  const std::string_view doc = schema ? schema->schema.Doc() : std::string_view();
  if (len) *len = doc.size();
  return doc.data() ? doc.data() : "";
}

const char* tuk_schema_of_schemas_text(size_t* len) {
  const std::string_view text = tuk::Schema::OfSchemasText();
  if (len) *len = text.size();
  return text.data();
}

tuk_schema_problems* tuk_schema_validate(const tuk_schema* schema, const tuk_node* node) {
  if (!schema || !node) return nullptr;
  try {
    return problemsOf(schema->schema.Validate(*tuk::capi::object(node))).release();
  } catch (...) {
    return nullptr;
  }
}

size_t tuk_schema_problems_count(const tuk_schema_problems* problems) {
  return problems ? problems->problems.size() : 0;
}

const char* tuk_schema_problem_text(const tuk_schema_problems* problems, size_t i, size_t* len) {
  return problemAt(problems, i) ? view(problems->texts[i], len) : empty(len);
}

const char* tuk_schema_problem_message(const tuk_schema_problems* problems, size_t i, size_t* len) {
  const tuk::SchemaProblem* p = problemAt(problems, i);
  return p ? view(p->message, len) : empty(len);
}

const char* tuk_schema_problem_path(const tuk_schema_problems* problems, size_t i, size_t* len) {
  const tuk::SchemaProblem* p = problemAt(problems, i);
  return p ? view(p->path, len) : empty(len);
}

const char* tuk_schema_problem_help(const tuk_schema_problems* problems, size_t i, size_t* len) {
  const tuk::SchemaProblem* p = problemAt(problems, i);
  return p ? view(p->help, len) : empty(len);
}

uint32_t tuk_schema_problem_line(const tuk_schema_problems* problems, size_t i) {
  const tuk::SchemaProblem* p = problemAt(problems, i);
  return p ? p->pos.line : 0;
}

uint32_t tuk_schema_problem_column(const tuk_schema_problems* problems, size_t i) {
  const tuk::SchemaProblem* p = problemAt(problems, i);
  return p ? p->pos.column : 0;
}

int tuk_schema_problem_is_warning(const tuk_schema_problems* problems, size_t i) {
  const tuk::SchemaProblem* p = problemAt(problems, i);
  return p && p->warning;
}

void tuk_schema_problems_free(tuk_schema_problems* problems) {
  delete problems;
}

}  // extern "C"
