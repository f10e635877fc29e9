#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report_form.hpp"
#include "tuk/parse.hpp"

namespace tuk::cli {

// A file's text and the tree it parsed into.
struct Loaded {
  std::string text;
  Root root;
};

// Reads and parses a file ("-" for standard input). On failure reports it on standard error in
// the form given, sets status (kFailed for a text that does not parse, kTrouble for a file that
// cannot be read or a parse that ran out of memory) and returns nothing.
std::optional<Loaded> loadText(std::string_view file, int& status,
                               ReportForm form = ReportForm::Text);

// The tree alone, as loadText gives it.
std::optional<Root> load(std::string_view file, int& status, ReportForm form = ReportForm::Text);

}  // namespace tuk::cli
