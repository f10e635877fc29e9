#include "parse/direct_tables.hpp"

#include "parse/tables.hpp"

namespace tuk {

namespace {

// The action for lookahead token in a state whose default sends the engine to tukExca: negative
// accepts, 0 is a syntax error, positive reduces by that production.
int exceptionAction(int state, int token) {
  int i = 0;
  while (tukExca[i] != -1 || tukExca[i + 1] != state)
    i += 2;
  for (i += 2; tukExca[i] >= 0 && tukExca[i] != token; i += 2) {
  }
  return tukExca[i + 1];
}

// The action for a lookahead as the packed tables give it: a matching shift first, else the
// default action, else the exception list's.
std::int16_t packedAction(int state, int token) {
  const int base = tukPact[state];
  if (base > tukFlag) {
    const int n = base + token;
    if (n >= 0 && n < tukLast && tukChk[tukAct[n]] == token) {
      return std::int16_t(tukDirectTables::kShift + tukAct[n]);
    }
  }
  const int n = tukDef[state] == -2 ? exceptionAction(state, token) : tukDef[state];
  return std::int16_t(n < 0 ? tukDirectTables::kAccept : n);
}

// The state after a goto on nonterminal lhs from state: the packed entry if it checks, else the
// nonterminal's default.
std::int8_t packedGoto(int state, int lhs) {
  const int g = tukPgo[lhs];
  const int j = g + state + 1;
  if (j >= tukLast) return std::int8_t(tukAct[g]);
  return std::int8_t(tukChk[tukAct[j]] == -lhs ? tukAct[j] : tukAct[g]);
}

tukDirectTables unpack() {
  tukDirectTables t{};
  for (int s = 0; s < tukDirectTables::kStates; ++s) {
    t.needsLookahead[s] = tukPact[s] > tukFlag || tukDef[s] == -2;
    t.byDefault[s] = std::int16_t(tukDef[s]);
    for (int token = 1; token < tukDirectTables::kTokens; ++token)
      t.action[s][token] = packedAction(s, token);
    for (int lhs = 1; lhs < tukDirectTables::kNonterminals; ++lhs)
      t.go[s][lhs] = packedGoto(s, lhs);
  }
  return t;
}

}  // namespace

const tukDirectTables& tukDirect() {
  static const tukDirectTables tables = unpack();
  return tables;
}

}  // namespace tuk
