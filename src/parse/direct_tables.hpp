#pragma once

#include <cstdint>

namespace tuk {

// The packed parse tables unpacked, once, into direct lookups: what the engine does in a state
// for a lookahead, and where a goto leads. Each entry is what the walk over the packed tables
// gives for that pair, so the engine behaves exactly as on the packed tables, with one load a
// step instead of a walk.
struct tukDirectTables {
  static constexpr int kStates = 50;
  static constexpr int kTokens = 22;  // internal token numbers 1 to 21
  static constexpr int kNonterminals = 15;

  // An action: kAccept, kError, a production to reduce by (1 to 38), or kShift plus the state
  // to shift to.
  static constexpr std::int16_t kAccept = -1;
  static constexpr std::int16_t kError = 0;
  static constexpr std::int16_t kShift = 1000;

  // Whether the state reads a lookahead (it has shifts, or lookahead-dependent reductions);
  // a state that does not takes byDefault without calling the lexer.
  bool needsLookahead[kStates];
  std::int16_t byDefault[kStates];
  std::int16_t action[kStates][kTokens];
  std::int8_t go[kStates][kNonterminals];  // the state after a goto on a nonterminal
};

const tukDirectTables& tukDirect();

}  // namespace tuk
