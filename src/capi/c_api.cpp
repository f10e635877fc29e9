// The C interface: thin wrappers over the C++ API that catch everything at the border.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "capi/handles.hpp"
#include "tuk/fmt.hpp"
#include "tuk/json.hpp"
#include "tuk/parse.hpp"
#include "tuk/parse_file.hpp"
#include "tuk/tuk.h"

namespace {

using tuk::capi::handle;
using tuk::capi::object;

// The error of memory running out, which needs none to be given: tuk_error_free knows it.
tuk_error outOfMemory{tuk::Error{"out of memory", 0, 0, {}, {}}};

// Hands err to the caller when it asked for it.
void giveError(tuk_error** out, tuk::Error err) noexcept {
  if (!out) return;
  // The allocation may throw, and an exception leaving a noexcept function ends the process, so a
  // failure here hands out the static error instead.
  try {
    *out = new tuk_error{std::move(err)};
  } catch (...) {
    *out = &outOfMemory;
  }
}

// Allocates nothing, so it works when memory is gone. The catch-all handlers below call it too, so
// whatever exception reaches them is reported as out of memory.
void giveOutOfMemory(tuk_error** out) noexcept {
  if (out) *out = &outOfMemory;
}

// Moves the parsed tree into a handle that the caller frees with tuk_root_free. On success *err is
// not written, so the returned pointer, not *err, tells whether parsing worked.
tuk_root* rootOf(tuk::ParseResult parsed, tuk_error** err) noexcept {
  if (parsed.err) {
    giveError(err, std::move(*parsed.err));
    return nullptr;
  }
  tuk_root* root = new (std::nothrow) tuk_root{std::move(parsed.root)};
  if (!root) giveOutOfMemory(err);
  return root;
}

// A copy of text, ended by a NUL, in memory that tuk_free frees; NULL when there is none.
char* give(std::string_view text, size_t* len) noexcept {
  // The extra byte holds the NUL and also keeps the request above zero, so an empty text still
  // gives a non-null pointer and NULL means only that memory ran out.
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (!out) return nullptr;
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  if (len) *len = text.size();
  return out;
}

const tuk::Error::Note* noteOf(const tuk_error* err, size_t i) {
  return err && i < err->error.notes.size() ? &err->error.notes[i] : nullptr;
}

// The place to fix, or where reading stopped when the error names none, its column from 1.
tuk::Error::Place fixOf(const tuk_error* err) {
  if (!err) return {};
  const tuk::Error& e = err->error;
  tuk::Error::Place at = e.at.line > 0 ? e.at : tuk::Error::Place{e.line, e.column, 0};
  if (at.line > 0) at.column = std::max<std::int64_t>(at.column, 1);
  return at;
}

// NULL for a null node, for a scalar, and for a list or object whose Value holds no ObjectList;
// callers treat all of these as having no children.
const tuk::ObjectList* listOf(const tuk_node* node) {
  const tuk::Object* o = object(node);
  if (!o || (o->Type != tuk::ValueTypeList && o->Type != tuk::ValueTypeObject)) return nullptr;
  return std::get_if<tuk::ObjectList>(&o->Value);
}

}  // namespace

extern "C" {

tuk_root* tuk_parse(const char* text, size_t len, tuk_error** err) {
  try {
    // A null text is parsed as the empty text, whatever len says.
    return rootOf(tuk::Parse(std::string_view(text ? text : "", text ? len : 0)), err);
  } catch (...) {
    giveOutOfMemory(err);
    return nullptr;
  }
}

tuk_root* tuk_parse_file(const char* path, tuk_error** err) {
  try {
    return rootOf(tuk::ParseFile(path ? path : ""), err);
  } catch (...) {
    giveOutOfMemory(err);
    return nullptr;
  }
}

// Node handles are addresses of nodes in the tree, so none of them may be used after this.
void tuk_root_free(tuk_root* root) {
  delete root;
}

const tuk_node* tuk_root_node(const tuk_root* root) {
  return root ? handle(root->root.get()) : nullptr;
}

const char* tuk_error_message(const tuk_error* err) {
  // The text belongs to err and lasts until tuk_error_free.
  return err ? err->error.message.c_str() : "";
}

int64_t tuk_error_line(const tuk_error* err) {
  return err ? err->error.line : 0;
}

int64_t tuk_error_column(const tuk_error* err) {
  return err ? err->error.column : 0;
}

size_t tuk_error_note_count(const tuk_error* err) {
  return err ? err->error.notes.size() : 0;
}

const char* tuk_error_note_message(const tuk_error* err, size_t i) {
  const tuk::Error::Note* note = noteOf(err, i);
  return note ? note->message.c_str() : "";
}

int64_t tuk_error_note_line(const tuk_error* err, size_t i) {
  const tuk::Error::Note* note = noteOf(err, i);
  return note ? note->line : 0;
}

int64_t tuk_error_note_column(const tuk_error* err, size_t i) {
  const tuk::Error::Note* note = noteOf(err, i);
  return note ? note->column : 0;
}

int tuk_error_note_is_help(const tuk_error* err, size_t i) {
  const tuk::Error::Note* note = noteOf(err, i);
  return note && note->help;
}

int64_t tuk_error_fix_line(const tuk_error* err) {
  return fixOf(err).line;
}

int64_t tuk_error_fix_column(const tuk_error* err) {
  return fixOf(err).column;
}

int64_t tuk_error_fix_length(const tuk_error* err) {
  return fixOf(err).length;
}

void tuk_error_free(tuk_error* err) {
  // The static error did not come from new and may be handed out many times, so it must never be
  // deleted.
  if (err != &outOfMemory) delete err;
}

tuk_kind tuk_node_kind(const tuk_node* node) {
  // The cast needs tuk_kind to number its kinds as the library's Type does; change the two
  // together.
  return node ? static_cast<tuk_kind>(object(node)->Type) : TUK_UNKNOWN;
}

const char* tuk_node_key(const tuk_node* node, size_t* len) {
  const std::string_view key = node ? std::string_view(object(node)->Key) : std::string_view();
  if (len) *len = key.size();
  // An empty view may have a null data pointer, so "" stands in for it. Nothing here adds a NUL
  // after a key: its end is given by len.
  return key.data() ? key.data() : "";
}

uint32_t tuk_node_line(const tuk_node* node) {
  return node ? object(node)->Line : 0;
}

uint32_t tuk_node_column(const tuk_node* node) {
  return node ? object(node)->Column : 0;
}

int tuk_node_int(const tuk_node* node, int64_t* out) {
  const tuk::Object* o = object(node);
  const std::int64_t* i =
      o && o->Type == tuk::ValueTypeInt ? std::get_if<std::int64_t>(&o->Value) : nullptr;
  // out is written only on a match, and may be null when the caller just asks whether the node is
  // an int.
  if (i && out) *out = *i;
  return i != nullptr;
}

int tuk_node_float(const tuk_node* node, double* out) {
  if (!node) return 0;
  try {
    // Unlike tuk_node_int, there is no test of the type here: AsFloat decides which nodes have a
    // float value.
    const tuk::Checked<double> v = object(node)->AsFloat();
    if (v && out) *out = *v;
    return v.has_value();
  } catch (...) {  // the message of a failure, which is not asked for, found no memory
    return 0;
  }
}

int tuk_node_bool(const tuk_node* node, int* out) {
  const tuk::Object* o = object(node);
  const bool* b = o && o->Type == tuk::ValueTypeBool ? std::get_if<bool>(&o->Value) : nullptr;
  if (b && out) *out = *b;
  return b != nullptr;
}

const char* tuk_node_string(const tuk_node* node, size_t* len) {
  const tuk::Object* o = object(node);
  const std::string_view* s =
      o && o->Type == tuk::ValueTypeString ? std::get_if<std::string_view>(&o->Value) : nullptr;
  if (!s) return nullptr;
  if (len) *len = s->size();
  // NULL is kept for nodes that are not strings, so an empty string must give a non-null pointer.
  return s->data() ? s->data() : "";
}

size_t tuk_node_count(const tuk_node* node) {
  const tuk::ObjectList* list = listOf(node);
  return list ? list->size() : 0;
}

const tuk_node* tuk_node_child(const tuk_node* node, size_t i) {
  const tuk::ObjectList* list = listOf(node);
  return list && i < list->size() ? handle((*list)[i]) : nullptr;
}

const tuk_node* tuk_node_next(const tuk_node* node) {
  // A key given three times is one child of its object; its second and third nodes are reached by
  // calling this twice.
  return node ? handle(object(node)->Next) : nullptr;
}

const tuk_node* tuk_node_get(const tuk_node* node, const char* key, size_t key_len) {
  if (!node) return nullptr;
  return handle(object(node)->Get(std::string_view(key ? key : "", key ? key_len : 0)));
}

const tuk_node* tuk_node_walk(const tuk_node* node, const char* const* steps, const size_t* lens,
                              size_t count) {
  // Null steps are accepted with a count of 0, which walks an empty path.
  if (!node || (count > 0 && !steps)) return nullptr;
  try {
    std::vector<std::string_view> path;
    path.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      // A NULL step is the empty text, whatever length it is given.
      const char* step = steps[i];
      // Without lens each step must end with a NUL, as strlen measures it: "port" gives 4.
      path.emplace_back(step ? step : "", !step ? 0 : lens ? lens[i] : std::strlen(step));
    }
    return handle(object(node)->Walk(path).node);
  } catch (...) {
    return nullptr;
  }
}

char* tuk_node_json(const tuk_node* node, size_t* len) {
  // A null node gives an allocated empty text, so NULL is left to mean failure.
  if (!node) return give("", len);
  try {
    return give(tuk::ToJson(*object(node)), len);
  } catch (...) {
    return nullptr;
  }
}

char* tuk_format(const char* text, size_t len, size_t* out_len, tuk_error** err) {
  try {
    tuk::FormatResult formatted = tuk::Format(std::string_view(text ? text : "", text ? len : 0));
    if (formatted.err) {
      giveError(err, std::move(*formatted.err));
      return nullptr;
    }
    // The formatted text dies with this function, hence the copy. give cannot report an error
    // itself, so its failure is reported here.
    char* out = give(formatted.text, out_len);
    if (!out) giveOutOfMemory(err);
    return out;
  } catch (...) {
    giveOutOfMemory(err);
    return nullptr;
  }
}

void tuk_free(void* text) {
  // Pairs with the malloc in give: for the results of tuk_node_json and tuk_format, not for keys
  // and strings, which belong to the tree.
  std::free(text);
}

}  // extern "C"
