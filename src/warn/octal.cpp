#include "warn/octal.hpp"

#include <string>
#include <utility>

namespace tuk::warn {

// Warns of a number written with a leading zero and shows the value the caller passes in; a lone
// "0" gets no warning.
void checkOctal(std::string_view digits, std::int64_t value, TextPosition at,
                std::vector<Warning>& out) {
  if (digits.size() < 2 || digits.front() != '0') return;
  std::string message(digits);
  message += " is octal: ";
  message += std::to_string(value);
  Warning w;
  w.message = std::move(message);
  w.line = at.line;
  w.column = at.column;
  out.push_back(std::move(w));
}

}  // namespace tuk::warn
