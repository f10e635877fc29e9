#pragma once

namespace tuk {

// The packed LALR(1) tables of the grammar. Negative values are markers.

inline constexpr int tukFlag = -1000;     // in tukPact: the state takes its default action at once
inline constexpr int tukLast = 68;        // the length of tukAct, which bounds every index into it
inline constexpr int tukPrivate = 57344;  // the lexer code of the first entry of tukTok2

extern const int tukTok1[1];       // internal number of codes of 0 and below
extern const int tukTok2[20];      // internal number of code tukPrivate + i
extern const int tukTok3[1];       // (code, internal number) pairs for any other code
extern const int tukPact[50];      // per state: base into tukAct for its shifts, or tukFlag
extern const int tukAct[tukLast];  // target states of shifts and gotos, packed
extern const int tukChk[50];   // per state: its accessing symbol (token, or minus a nonterminal)
extern const int tukDef[50];   // per state: default action (0 error, n reduce, -2 see tukExca)
extern const int tukExca[18];  // lookahead-dependent actions, as (token, action) pairs
extern const int tukPgo[15];   // per nonterminal: goto base into tukAct
extern const int tukR1[39];    // per production: left-side nonterminal
extern const int tukR2[39];    // per production: number of right-side symbols

}  // namespace tuk
