#include <string>

#include "tuk/schema.hpp"

namespace tuk {

std::string SchemaProblem::text() const {
  std::string out;
  if (pos.known()) {
    out += "line ";
    out += std::to_string(pos.line);
    out += ", column ";
    out += std::to_string(pos.column);
    out += ": ";
  }
  if (!path.empty()) {
    out += path;
    out += ": ";
  }
  out += message;
  if (!help.empty()) {
    out += "; ";
    out += help;
  }
  return out;
}

}  // namespace tuk
