/*
 * Runs the lexer over fixture files and compares the sequence of token codes it yields with a
 * table. TestLex takes the cases in order, reads each fixture, collects codes until the lexer
 * gives 0, then compares the two lists. Fatalf ends the check, so the first case that goes wrong
 * hides those after it.
 */
#include <cstdint>
#include <string_view>
#include <vector>

#include "checks.hpp"
#include "fixture.hpp"
#include "tuk/lexer.hpp"
#include "tuk/tokens.hpp"

namespace tuk::checks {
namespace {

struct lexCase {
  std::string_view Input;            // the fixture's name
  std::vector<std::int64_t> Output;  // the token codes expected, ending in 0
};

const std::vector<lexCase>& lexCases() {
  // Built on the first call and shared afterwards, since vectors that hold elements cannot be
  // constexpr objects.
  static const std::vector<lexCase> cases = {
      {"comment.tuk", {IDENTIFIER, EQUAL, STRING, 0}},
      {"comment_single.tuk", {0}},
      {"complex_key.tuk", {IDENTIFIER, EQUAL, STRING, 0}},
      {"multiple.tuk", {IDENTIFIER, EQUAL, STRING, IDENTIFIER, EQUAL, NUMBER, 0}},
      {"list.tuk",
       {IDENTIFIER, EQUAL, LEFTBRACKET, NUMBER, COMMA, NUMBER, COMMA, STRING, COMMA, BOOL,
        RIGHTBRACKET, 0}},
      {"old.tuk", {IDENTIFIER, EQUAL, LEFTBRACE, STRING, 0}},
      {"structure_basic.tuk",
       {IDENTIFIER, LEFTBRACE, IDENTIFIER, EQUAL, NUMBER, STRING, EQUAL, NUMBER, STRING, EQUAL,
        NUMBER, RIGHTBRACE, 0}},
      {"structure.tuk",
       {IDENTIFIER, IDENTIFIER, STRING, LEFTBRACE, IDENTIFIER, EQUAL, NUMBER, IDENTIFIER, EQUAL,
        STRING, RIGHTBRACE, 0}},
      {"null.tuk",
       {IDENTIFIER, EQUAL, NULL_, IDENTIFIER, EQUAL, LEFTBRACKET, NUMBER, COMMA, NULL_, COMMA,
        NUMBER, RIGHTBRACKET, IDENTIFIER, LEFTBRACE, IDENTIFIER, EQUAL, NULL_, RIGHTBRACE, 0}},
  };
  return cases;
}

// A lexer that never reaches its end is cut off after this many codes.
constexpr std::size_t kMaxCodes = 500;

}  // namespace

void TestLex(runner::T& t) {
  for (const lexCase& c : lexCases()) {
    Fixture f = readFixture(c.Input);
    if (f.err) t.Fatalf("err: %s", *f.err);

    tukLex l(f.data);
    std::vector<std::int64_t> actual;
    for (;;) {
      tukSymType lval{};
      int token = l.Lex(&lval);
      // The closing 0 is stored before the loop ends, because the expected lists contain it too.
      actual.push_back(token);
      if (token == 0) break;
      // Tested after the 0 check, so it fires only when the 501st code is still not the end.
      if (actual.size() > kMaxCodes) t.Fatalf("Input:%s\n\nExausted.", c.Input);
    }
    if (actual != c.Output) {
      t.Fatalf("Input: %s\n\nBad: %#v\n\nExpected: %#v", c.Input, actual, c.Output);
    }
  }
}

}  // namespace tuk::checks
