#pragma once

#include <string>
#include <string_view>

#include "tuk/export.hpp"
#include "tuk/position.hpp"

namespace tuk {

// Appends a key as a problem's path shows it: as it stands when it is made only of ASCII letters,
// digits, '_' and '-', else quoted; in both cases cut after its first 80 code points, with "..."
// (within the quotes) where it is cut. Exported for the schema library, whose paths read alike.
TUK_API void AppendPathKey(std::string& out, std::string_view key);

// A problem's whole report: "line 12, column 10: service.checkout.port: MESSAGE", the place and
// the path left out where unknown or empty. Exported for the schema library, whose problems read
// alike.
TUK_API std::string ProblemText(Position pos, std::string_view path, std::string_view message);

}  // namespace tuk
