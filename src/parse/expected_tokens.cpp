#include "parse/expected_tokens.hpp"

#include "parse/direct_tables.hpp"
#include "parse/engine.hpp"
#include "parse/tables.hpp"
#include "tuk/lexer.hpp"

namespace tuk {

namespace {

// The engine's stack of states as it stood when it read its n-th token; empty when the text
// ended or failed before that read.
std::vector<int> statesAtRead(std::string_view input, std::int64_t n) {
  const tukDirectTables& tables = tukDirect();
  tukLex lex(input);
  tukSymType value{};
  std::vector<int> states{0};
  std::int64_t read = 0;
  int token = -1;
  for (;;) {
    const int state = states.back();
    int action = tables.byDefault[state];
    if (tables.needsLookahead[state]) {
      if (token < 0) {
        if (++read == n) return states;
        token = tuklex1(lex, value).token;
      }
      action = tables.action[state][token];
    }
    if (action >= tukDirectTables::kShift) {
      states.push_back(action - tukDirectTables::kShift);
      token = -1;
    } else if (action <= 0) {
      return {};
    } else {
      states.resize(states.size() - std::size_t(tukR2[action]));
      states.push_back(tables.go[states.back()][tukR1[action]]);
    }
  }
}

}  // namespace

ExpectedTokens::ExpectedTokens(std::string_view input, std::int64_t n, int fallback)
    : states_(n > 0 ? statesAtRead(input, n) : std::vector<int>{}) {
  if (states_.empty()) states_ = {fallback};
}

bool ExpectedTokens::accepts(int token) const {
  const tukDirectTables& tables = tukDirect();
  std::size_t below = states_.size();  // the entries of states_ still on the stack
  std::vector<int> pushed;             // and the ones that reductions pushed above them
  int state = states_.back();
  // Reductions without a shift between them are fewer than the grammar's productions allow.
  for (int step = 0; step < 1000; ++step) {
    const int action =
        tables.needsLookahead[state] ? tables.action[state][token] : tables.byDefault[state];
    if (action >= tukDirectTables::kShift || action == tukDirectTables::kAccept) return true;
    if (action == tukDirectTables::kError) return false;
    for (int k = tukR2[action]; k > 0; --k) {
      if (!pushed.empty()) {
        pushed.pop_back();
      } else if (below > 1) {
        --below;
      } else {
        return false;
      }
    }
    const int under = pushed.empty() ? states_[below - 1] : pushed.back();
    state = tables.go[under][tukR1[action]];
    pushed.push_back(state);
  }
  return false;
}

}  // namespace tuk
