#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tuk/tokens.hpp"

namespace tuk {

// The parse engine's own number of a lexer's token code, and of the end of the token stream.
constexpr int internalToken(int code) {
  return code - (BOOL - 4);
}
constexpr int kEndToken = 1;

// What the parse engine could have taken where it read the n-th token of a text: the automaton
// run again, states alone, over a fresh lexer of the text. The stack that met an error may have
// been reduced since that read by a state's default action, taken for any lookahead, and so no
// longer shows what the lookahead could have been.
class ExpectedTokens {
 public:
  // fallback is the state that met the error, for a run that ends before its n-th read.
  ExpectedTokens(std::string_view input, std::int64_t n, int fallback);

  // Whether the engine would shift token (an internal number), or accept for the end: its
  // reductions are followed on a copy of the stack's top part.
  bool accepts(int token) const;

 private:
  std::vector<int> states_;
};

}  // namespace tuk
