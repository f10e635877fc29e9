#include "parse/engine.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <new>

#include "parse/direct_tables.hpp"
#include "parse/tables.hpp"

namespace tuk {

namespace {

// The engine's stack of value records. It starts with 200 entries and doubles whenever a push
// needs more. The records are plain data, so growing is a realloc, which moves a large stack's
// pages instead of copying them and leaves new entries untouched until they are pushed. Pages
// that pushes touched and pops left behind go back to the system a megabyte or more at a time,
// so that a deep text's stack and the tree that its unwinding builds are not both resident.
class Stack {
 public:
  Stack() : data_(allocate(nullptr, kInitialSize)), size_(kInitialSize) {}
  Stack(const Stack&) = delete;
  Stack& operator=(const Stack&) = delete;
  ~Stack() { std::free(data_); }

  tukStackEntry& operator[](std::ptrdiff_t i) { return data_[i]; }

  // Makes room for a push at index i, which is at most one past the end.
  void makeRoom(std::ptrdiff_t i) {
    if (i > touched_) touched_ = i;
    if (i < size_) return;
    data_ = allocate(data_, 2 * size_);
    size_ *= 2;
  }

  // Tells the stack that its entries above top are dead.
  void popped(std::ptrdiff_t top) {
    if (touched_ - top >= kReleaseEntries) release(top);
  }

 private:
  static constexpr std::ptrdiff_t kInitialSize = 200;
  static constexpr std::ptrdiff_t kReleaseEntries = (1 << 20) / sizeof(tukStackEntry);

  static tukStackEntry* allocate(tukStackEntry* old, std::ptrdiff_t n) {
    void* p = std::realloc(old, std::size_t(n) * sizeof(tukStackEntry));
    if (!p) throw std::bad_alloc();
    return static_cast<tukStackEntry*>(p);
  }

  // Gives back the whole pages between the entry after top and the highest entry touched; they
  // read as zeros when touched again.
  void release(std::ptrdiff_t top) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto from = (reinterpret_cast<std::uintptr_t>(data_ + top + 1) + page - 1) & ~(page - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(data_ + touched_ + 1) & ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    touched_ = top;
  }

  tukStackEntry* data_;
  std::ptrdiff_t size_;
  std::ptrdiff_t touched_ = -1;  // the highest entry pushed since pages were last given back
};

// The internal number of a token code of the lexer's own.
constexpr int internal(int code) {
  return code - (BOOL - 4);
}

// The syntax error in state with lookahead token (-1 if none was read), and the innermost bracket
// that the stack below top holds open: the state that shifting a bracket enters is the one whose
// accessing symbol is that bracket.
tukSyntaxError describe(int state, int token, const tukSymType& lval, Stack& stack,
                        std::ptrdiff_t top) {
  tukSyntaxError e;
  e.state = state;
  e.token = token;
  if (token >= 0) e.foundAt = lval.pos;
  if (token == internal(IDENTIFIER)) e.text = lval.str;
  for (std::ptrdiff_t i = top; i >= 0; --i) {
    const int symbol = tukChk[stack[i].yys];
    if (symbol == internal(LEFTBRACE) || symbol == internal(LEFTBRACKET)) {
      e.openToken = symbol == internal(LEFTBRACE) ? LEFTBRACE : LEFTBRACKET;
      e.openAt = stack[i].pos;
      break;
    }
  }
  return e;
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

tukStackEntry tukTokenValue(int code, const tukSymType& lval) {
  tukStackEntry e;
  e.pos = lval.pos;
  switch (code) {
    case BOOL:
      e.b = lval.b;
      break;
    case FLOAT:
      e.f = lval.f;
      break;
    case NUMBER:
      e.num = lval.num;
      break;
    case IDENTIFIER:
    case STRING:
    case NULL_:
      e.str = lval.str;
      break;
    default:  // punctuation carries nothing
      break;
  }
  return e;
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
  Stack tukS;
  tukStackEntry tukVAL{};
  int tukstate = 0;
  // The internal number of the held lookahead, -1 while none is held. Holding is told by this
  // rather than by the raw code, so that a negative code, read as end of input, is read once.
  int tuktoken = -1;
  std::ptrdiff_t top = -1;
  tukchar_ = -1;
  syntaxError_.reset();
  tokensRead_ = 0;

  auto readLookahead = [&] {
    if (tuktoken >= 0) return;
    const tukToken t = tuklex1(lex, tuklval);
    ++tokensRead_;
    tukchar_ = t.code;
    tuktoken = t.token;
  };

  const tukDirectTables& tables = tukDirect();
  for (;;) {
    // Push the value and the state just entered.
    ++top;
    tukS.makeRoom(top);
    tukVAL.yys = tukstate;
    tukS[top] = tukVAL;

    // The state's action: for the lookahead, if it reads one, else its default.
    int n = tables.byDefault[tukstate];
    if (tables.needsLookahead[tukstate]) {
      readLookahead();
      n = tables.action[tukstate][tuktoken];
    }
    if (n >= tukDirectTables::kShift) {
      tukVAL = tukTokenValue(tukchar_, tuklval);
      tukchar_ = -1;
      tuktoken = -1;
      tukstate = n - tukDirectTables::kShift;
      continue;
    }
    if (n == tukDirectTables::kAccept) {
      lastTokenAt_ = tuklval.pos;
      return 0;
    }
    if (n == tukDirectTables::kError) {
      syntaxError_ = describe(tukstate, tuktoken, tuklval, tukS, top);
      syntaxError_->tokensRead = tokensRead_;
      lex.Error(tukErrorMessage(tukstate, tuktoken));
      lastTokenAt_ = tuklval.pos;
      return 1;
    }

    // Reduce by production n: pop its right side, take the goto on its left side, run its action.
    // The value starts as the first right-side symbol's. An empty right side has none, and the
    // only such production ignores it, so it starts blank.
    top -= tukR2[n];
    tukVAL = tukR2[n] ? tukS[top + 1] : tukStackEntry{};
    tukstate = tables.go[tukS[top].yys][tukR1[n]];

    actions_.Reduce(n, &tukS[top], tukVAL);
    tukS.popped(top);
  }
}

}  // namespace tuk
