#pragma once

#include <string>
#include <string_view>

#include "lsp/diagnostic.hpp"

namespace tuk::cli {

// Appends one line holding a JSON object for an error or warning of a file, the data that the
// language server sends of it:
//   {"file": "f.tuk", "severity": "error", "message": "syntax error",
//    "help": "entries are not separated by commas: remove this \",\"",
//    "range": {"start": {"line": 2, "column": 19}, "end": {"line": 2, "column": 20}},
//    "notes": [{"message": "...", "help": false, "line": 2, "column": 19}, ...]}
// Lines and columns count from 1, columns in code points, and the range ends after the place to
// fix. "help" is null and "range" is null where there is none; a note with no place has no
// "line" and "column". A schema's problem has "path" after "message": the keys that lead to the
// value. Bytes that are not UTF-8 are written as U+FFFD.
void appendJsonReport(std::string& out, std::string_view file, const lsp::Diagnostic& d);

}  // namespace tuk::cli
