/*
 * Drives the parser engine with hand-written token codes, so that its result, its calls to the
 * lexer and its order of reductions can be checked without source text. ScriptedLexer feeds the
 * codes, and TracedGrammar logs each production before handing it to the real grammar, which
 * builds the tree under root. Both have a hook that fires in mid-parse, where a test can read the
 * parser's lookahead. The lexer is made first, then the actions, then the parser, since each is
 * passed to the next.
 */
#include "parse/engine.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "gostring_text.hpp"
#include "parse/grammar.hpp"
#include "tuk/arena.hpp"
#include "tuk/tokens.hpp"

namespace tuk {
namespace {

// A token source that hands out fixed codes (then 0 forever) with a fixed value per kind of
// token, and counts what the engine asks of it.
class ScriptedLexer final : public tukLexer {
 public:
  explicit ScriptedLexer(std::vector<int> codes) : codes_(std::move(codes)) {}

  // The hook runs before a code is picked, so it sees the parser as it was when it asked. Only the
  // kinds in the switch write to lval; EQUAL or a brace leaves it untouched.
  int Lex(tukSymType* lval) override {
    ++lexCalls;
    if (onLex) onLex();
    const int code = next_ < codes_.size() ? codes_[next_++] : 0;
    switch (code) {
      case IDENTIFIER:
        lval->str = "k";
        break;
      case STRING:
        lval->str = "s";
        break;
      case NUMBER:
        lval->num = 7;
        break;
      case FLOAT:
        lval->f = 1.5;
        break;
      case BOOL:
        lval->b = true;
        break;
    }
    return code;
  }

  void Error(std::string_view msg) override { errors.emplace_back(msg); }

  int lexCalls = 0;
  std::vector<std::string> errors;
  std::function<void()> onLex;

 private:
  std::vector<int> codes_;
  std::size_t next_ = 0;
};

// The real grammar actions, with the productions they reduce recorded in order.
class TracedGrammar final : public tukActions {
 public:
  explicit TracedGrammar(tukLexer& lex) : grammar_(arena_, lex, root, {}) {}

  void Reduce(int production, const tukStackEntry* dollar, tukStackEntry& val) override {
    reductions.push_back(production);
    if (onReduce) onReduce();
    grammar_.Reduce(production, dollar, val);
  }

  Object* root = nullptr;
  std::vector<int> reductions;
  std::function<void()> onReduce;

 private:
  // Must stay above grammar_, which takes it in its constructor: members are built in this order
  // and destroyed in reverse.
  Arena arena_;
  tukGrammar grammar_;
};

struct EngineCase {
  const char* name;
  std::vector<int> codes;
  int result;
  // Includes the read that returns the end of input, so three codes that parse make 4 calls.
  int lexCalls;
  std::vector<int> reductions;
};

// A rejected stream also pins how far the engine got. In "minus before a string" the fourth read,
// STRING, is the error, so the IDENTIFIER behind it is never asked for. "number first" still lists
// production 1, because that reduction happens before the bad token is refused.
TEST(Engine, AcceptsAndRejectsByTheTables) {
  const std::vector<EngineCase> cases = {
      {"empty stream", {}, 0, 1, {1}},
      {"assignment", {IDENTIFIER, EQUAL, NUMBER}, 0, 4, {7, 34, 29, 9, 3, 2}},
      {"negative code ends the stream", {-7, IDENTIFIER}, 0, 1, {1}},
      {"lone key", {IDENTIFIER}, 1, 2, {18}},
      {"number first", {NUMBER, EQUAL, NUMBER}, 1, 1, {1}},
      {"equal first", {EQUAL}, 1, 1, {1}},
      {"stray comma after an entry",
       {IDENTIFIER, EQUAL, NUMBER, COMMA, IDENTIFIER},
       1,
       4,
       {7, 34, 29, 9, 3, 2}},
      {"minus before a string", {IDENTIFIER, EQUAL, MINUS, STRING, IDENTIFIER}, 1, 4, {7}},
      {"unknown code 5 first", {5, IDENTIFIER}, 1, 1, {1}},
      {"code 57344 (error) first", {57344}, 1, 1, {1}},
      {"code 57345 ($unk) first", {57345}, 1, 1, {1}},
      {"code past NULL", {NULL_ + 1}, 1, 1, {1}},
      {"NEWLINE first", {NEWLINE}, 1, 1, {1}},
      {"unknown code after equal", {IDENTIFIER, EQUAL, 5, IDENTIFIER, EQUAL}, 1, 3, {7}},
      {"PERIOD after equal", {IDENTIFIER, EQUAL, PERIOD}, 1, 3, {7}},
      {"NEWLINE inside a body", {IDENTIFIER, LEFTBRACE, NEWLINE, RIGHTBRACE}, 1, 3, {18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedLexer lex(c.codes);
    TracedGrammar actions(lex);
    EXPECT_EQ(tukParse(lex, actions), c.result);
    EXPECT_EQ(lex.lexCalls, c.lexCalls);
    EXPECT_EQ(actions.reductions, c.reductions);
    EXPECT_EQ(lex.errors,
              c.result ? std::vector<std::string>{"syntax error"} : std::vector<std::string>{});
  }
}

// The two entries share the key "k", so the second hangs off the first one's Next and root lists a
// single entry.
TEST(Engine, BuildsTheTreeThroughTheActions) {
  ScriptedLexer lex({IDENTIFIER, EQUAL, MINUS, NUMBER, IDENTIFIER, EQUAL, STRING});
  TracedGrammar actions(lex);
  ASSERT_EQ(tukParse(lex, actions), 0);
  ASSERT_NE(actions.root, nullptr);
  EXPECT_EQ(actions.root->GoString(),
            test::root({test::node("k", 2, "-7", test::node("k", 3, "\"s\""))}));
}

TEST(Engine, LookaheadFollowsTheRun) {
  ScriptedLexer lex({IDENTIFIER, EQUAL, NUMBER});
  TracedGrammar actions(lex);
  tukParserImpl parser = tukNewParser(actions);
  EXPECT_EQ(parser.Lookahead(), -1);

  std::vector<int> atLex, atReduce;
  // The hooks capture the parser by reference, so they can only be set once it exists.
  lex.onLex = [&] { atLex.push_back(parser.Lookahead()); };
  actions.onReduce = [&] { atReduce.push_back(parser.Lookahead()); };
  ASSERT_EQ(parser.Parse(lex), 0);

  // The lexer is asked only while no lookahead is held. Production 7 is chosen by the EQUAL it
  // holds, 34 needs none, and the rest are reduced with the end of input in hand.
  EXPECT_EQ(atLex, (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(atReduce, (std::vector<int>{EQUAL, -1, 0, 0, 0, 0}));
  EXPECT_EQ(parser.Lookahead(), -1);
}

TEST(Engine, LookaheadIsDroppedAfterASyntaxError) {
  ScriptedLexer lex({IDENTIFIER, EQUAL, COMMA});
  TracedGrammar actions(lex);
  tukParserImpl parser = tukNewParser(actions);
  EXPECT_EQ(parser.Parse(lex), 1);
  EXPECT_EQ(parser.Lookahead(), -1);
}

TEST(Engine, StackGrowsForDeepNesting) {
  // Each level holds a key and a brace on the stack, so a thousand levels take the stack from
  // 200 entries through several doublings.
  constexpr int kDepth = 1000;
  std::vector<int> codes;
  for (int i = 0; i < kDepth; ++i)
    codes.insert(codes.end(), {IDENTIFIER, LEFTBRACE});
  codes.insert(codes.end(), {IDENTIFIER, EQUAL, NUMBER});
  codes.insert(codes.end(), kDepth, RIGHTBRACE);
  ScriptedLexer lex(codes);
  TracedGrammar actions(lex);
  ASSERT_EQ(tukParse(lex, actions), 0);
  // 2000 opening codes, 3 for the entry and 1000 closing braces, plus one read for the end.
  EXPECT_EQ(lex.lexCalls, int(codes.size()) + 1);

  int depth = 0;
  const Object* o = actions.root;
  while (o->Type == ValueTypeObject) {
    const auto& entries = std::get<ObjectList>(o->Value);
    ASSERT_EQ(entries.size(), 1u);
    o = entries[0];
    ++depth;
  }
  // The root object counts as a level too, hence one more than kDepth.
  EXPECT_EQ(depth, kDepth + 1);
  EXPECT_EQ(std::get<std::int64_t>(o->Value), 7);
}

}  // namespace
}  // namespace tuk
