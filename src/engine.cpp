#include "engine.hpp"

#include <cstddef>
#include <iterator>
#include <vector>

#include "tables.hpp"

namespace tuk {

namespace {

constexpr std::size_t kInitialStack = 200;

// Grows the stack, doubling it, so that index i lies inside it. Callers ask for at most one
// entry past the end.
void makeRoom(std::vector<tukSymType>& stack, std::size_t i) {
  if (i >= stack.size()) stack.resize(stack.size() * 2);
}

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

}  // namespace

tukToken tuklex1(tukLexer& lex, tukSymType& lval) {
  const int code = lex.Lex(&lval);
  int token = 0;
  if (code <= 0) {
    token = tukTok1[0];
  } else if (code < std::ssize(tukTok1)) {
    token = tukTok1[code];
  } else if (code >= tukPrivate && code - tukPrivate < std::ssize(tukTok2)) {
    token = tukTok2[code - tukPrivate];
  } else {
    for (std::ptrdiff_t i = 0; i + 1 < std::ssize(tukTok3); i += 2) {
      if (tukTok3[i] == code) {
        token = tukTok3[i + 1];
        break;
      }
    }
  }
  if (token == 0) token = tukTok2[1];  // $unk
  return {code, token};
}

std::string_view tukErrorMessage(int, int) {
  return "syntax error";
}

tukParserImpl tukNewParser(tukActions& actions) {
  return tukParserImpl(actions);
}

int tukParse(tukLexer& lex, tukActions& actions) {
  return tukNewParser(actions).Parse(lex);
}

int tukParserImpl::Parse(tukLexer& lex) {
  // Outside a run no lookahead is held, however the run ends.
  struct DropLookahead {
    int& code;
    ~DropLookahead() { code = -1; }
  } drop{tukchar_};

  tukSymType tuklval{};
  std::vector<tukSymType> tukS(kInitialStack);
  tukSymType tukVAL{};
  int tukstate = 0;
  int tuktoken = -1;  // the internal number of the held lookahead; -1 while none is held
  std::ptrdiff_t top = -1;
  tukchar_ = -1;

  auto readLookahead = [&] {
    if (tuktoken >= 0) return;
    const tukToken t = tuklex1(lex, tuklval);
    tukchar_ = t.code;
    tuktoken = t.token;
  };

  for (;;) {
    // Push the value and the state just entered.
    ++top;
    makeRoom(tukS, std::size_t(top));
    tukS[top] = tukVAL;
    tukS[top].yys = tukstate;

    // Shift, if the state has shifts and one matches the lookahead.
    int n = tukPact[tukstate];
    if (n > tukFlag) {
      readLookahead();
      n += tuktoken;
      if (n >= 0 && n < tukLast && tukChk[tukAct[n]] == tuktoken) {
        tukchar_ = -1;
        tuktoken = -1;
        tukVAL = tuklval;
        tukstate = tukAct[n];
        continue;
      }
    }

    // Otherwise the default action, or the exception list's action for this lookahead.
    n = tukDef[tukstate];
    if (n == -2) {
      readLookahead();
      n = exceptionAction(tukstate, tuktoken);
      if (n < 0) return 0;
    }
    if (n == 0) {
      lex.Error(tukErrorMessage(tukstate, tuktoken));
      return 1;
    }

    // Reduce by production n: pop its right side, take the goto on its left side, run its action.
    top -= tukR2[n];
    makeRoom(tukS, std::size_t(top + 1));
    tukVAL = tukS[top + 1];

    const int lhs = tukR1[n];
    const int g = tukPgo[lhs];
    const std::ptrdiff_t j = g + tukS[top].yys + 1;
    if (j >= tukLast) {
      tukstate = tukAct[g];
    } else {
      tukstate = tukAct[j];
      if (tukChk[tukstate] != -lhs) tukstate = tukAct[g];
    }

    actions_.Reduce(n, &tukS[top], tukVAL);
  }
}

}  // namespace tuk
