#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "runner/check.hpp"

namespace tuk::runner {

// "=== RUN   NAME", written before a check in verbose mode.
void reportRun(std::ostream& out, std::string_view name);

// "--- FAIL: NAME (0.00s)" (or PASS), then each message of the check as decorate writes it.
void reportResult(std::ostream& out, std::string_view name, const Outcome& outcome);

// A message as the report shows it: a tab, "file:line: " and the first line of the text; each
// further line after two tabs. A final newline of the text adds no empty line.
std::string decorate(const Message& message);

}  // namespace tuk::runner
