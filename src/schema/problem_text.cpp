/*
 * Writes a schema problem as one line, with its help after a semicolon if any.
 */
#include <string>

#include "decode/problem_text.hpp"
#include "tuk/schema.hpp"

namespace tuk {

std::string SchemaProblem::text() const {
  std::string out = ProblemText(pos, path, message);
  if (!help.empty()) {
    out += "; ";
    out += help;
  }
  return out;
}

}  // namespace tuk
