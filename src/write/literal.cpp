/*
 * Forwards the public literal calls to the writers that Print uses, so both spell a value alike.
 */
#include "tuk/literal.hpp"

#include "write/print_text.hpp"

namespace tuk {

void AppendTukString(std::string& out, std::string_view text) {
  appendText(out, text);
}

void AppendTukKey(std::string& out, std::string_view key) {
  appendKey(out, key);
}

void AppendTukFloat(std::string& out, double v) {
  appendNumber(out, v);
}

}  // namespace tuk
