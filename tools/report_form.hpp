#pragma once

#include "arguments.hpp"

namespace tuk::cli {

// How a command reports what it finds wrong in a text.
enum class ReportForm {
  // "FILE: Line L, column C: MESSAGE" as the library words it, where reading stopped, with an
  // excerpt at the place to fix and the notes after it.
  Text,
  // "FILE:LINE:COLUMN: error: MESSAGE" at the place to fix, with the help folded into the
  // message, as compilers write and editors and CI tools read; then the excerpt and the notes,
  // "FILE:LINE:COLUMN: note: MESSAGE".
  Compiler,
  // One JSON object a line for each error or warning (see appendJsonReport).
  Json,
};

inline constexpr Option kCompilerFormOption{
    "--format=gnu", "report errors as FILE:LINE:COLUMN: error: MESSAGE, at the place to fix"};
inline constexpr Option kJsonFormOption{"--format=json", "report errors as one JSON object a line"};

// The form that args asks for: Text unless it gives one of the options above.
ReportForm reportForm(const Arguments& args);

}  // namespace tuk::cli
