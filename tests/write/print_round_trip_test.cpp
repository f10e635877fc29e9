// Parse(Print(tree)) gives back a tree with the same GoString: for every example and fixture, for
// trees built at random with the awkward values, and for random texts that parse.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "test_texts.hpp"
#include "tuk/format.hpp"
#include "tuk/lexer.hpp"
#include "tuk/parse.hpp"
#include "tuk/print.hpp"

namespace tuk {
namespace {

using test::readFile;

// Checks that the printed form of root parses back to the same tree.
void expectRoundTrip(const Object& root, std::string_view origin) {
  // `printed` is kept in a variable of its own so that it is still there while the tree parsed
  // from it is compared.
  const std::string printed = Print(root);
  const ParseResult back = Parse(printed);
  // ASSERT returns only from this helper, so callers that loop check HasFatalFailure themselves.
  ASSERT_FALSE(back.err) << origin << ": " << back.err->message << "\n" << printed;
  // GoString covers keys, types, values and `Next` links, so equal strings mean equal trees in all
  // of these.
  EXPECT_EQ(back.root->GoString(), root.GoString()) << origin << "\n" << printed;
}

TEST(PrintRoundTrip, ExamplesAndFixtures) {
  const std::filesystem::path root = TUK_SOURCE_DIR;
  int parsed = 0;
  for (const char* folder : {"examples", "tests/cli/inputs", "checks/test-fixtures"}) {
    // A directory_iterator on a missing folder would throw, so folders that are not there are
    // passed over.
    if (!std::filesystem::is_directory(root / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() == ".cpp" ||
          entry.path().filename() == "CMakeLists.txt") {
        continue;
      }
      const ParseResult r = Parse(readFile(entry.path()));
      if (r.err) continue;  // fixtures that are meant to fail
      expectRoundTrip(*r.root, entry.path().string());
      ++parsed;
    }
  }
  // Keeps the test from passing when the folders are absent or hardly anything in them parses.
  EXPECT_GE(parsed, 4);
}

// Builds random trees of the shapes Parse makes, with the values that are hard to write back.
class TreeMaker {
 public:
  // The seed alone decides the sequence of choices, so the seed named in a failure is enough to
  // build the same tree again.
  explicit TreeMaker(std::uint32_t seed) : random_(seed) {}

  Object* root() {
    Object* r = node("", ValueTypeObject);
    fillBody(*r, 0);
    return r;
  }

 private:
  // Gives 0 to n - 1. `n` must be at least 1, since n - 1 would wrap around for 0.
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  // The maker owns the nodes. A deque does not move its elements when it grows at the end, so
  // pointers handed out earlier stay valid.
  Object* node(std::string_view key, ValueType type, tuk::Value value = {}) {
    return &nodes_.emplace_back(Object{key, type, std::move(value), nullptr});
  }

  // A text that the lexer made from a random quoted string or heredoc, so one that a tree can
  // hold: "${" left open only where a heredoc's newline ends it.
  std::string_view text() {
    // The pieces are source text, before any unescaping: `"\\\""` is a backslash and a quote.
    // Single characters such as `$` and `{` can meet and form an opening that no piece holds
    // alone.
    static constexpr std::string_view kPieces[] = {
        "$",   "{",   "}", "${", "\\\"", "\\\\", "\\n",          "\r",
        "\t",  "EOF", "X", "a",  "é",    " ",    "true",         "1",
        "-",   ".",   "=", "#",  "//",   "/*",   "\xe2\x80\xa8", "\xc2\xa0",
        "\xff"};
    const bool heredoc = below(4) == 0;
    std::string source = heredoc ? "<<M\n" : "\"";
    for (std::size_t n = below(8); n > 0; --n) {
      const std::string_view piece = kPieces[below(std::size(kPieces))];
      // In a heredoc the three pieces that start with a backslash are swapped for a newline, which
      // gives texts of several lines.
      source += heredoc && piece.starts_with('\\') ? "\n" : piece;
    }
    source += heredoc ? "\nM\n" : "\"";
    tukLex lexer(source);
    tukSymType value;
    // Some random sources are no valid string, for instance a quoted one in which `${` is never
    // closed. They count as the empty text rather than being tried again.
    if (lexer.Lex(&value) != STRING || lexer.err) return "";
    // Nodes keep only views of these characters, so the copy must live as long as the maker.
    return texts_.emplace_back(value.str);
  }

  std::string_view key() {
    static constexpr std::string_view kKeys[] = {"a",  "b",  "é",  "_x-y.z", "true", "null",
                                                 "1x", "-a", ".a", "",       "a b",  "\u0663"};
    // Two times in three a key from the table, which mixes plain names with ones that are empty,
    // contain a blank or look like a number or keyword; otherwise any text.
    return below(3) ? kKeys[below(std::size(kKeys))] : text();
  }

  Object* scalar(std::string_view key) {
    switch (below(5)) {
      case 0: {
        constexpr std::int64_t kInts[] = {0,
                                          1,
                                          -1,
                                          8,
                                          std::numeric_limits<std::int64_t>::max(),
                                          -std::numeric_limits<std::int64_t>::max()};
        return node(key, ValueTypeInt, kInts[below(std::size(kInts))]);
      }
      case 1: {
        constexpr double kMax = std::numeric_limits<double>::max();
        constexpr double kFloats[] = {0.0,      -0.0,          1.0,          -1.5, 1e300,
                                      -1e-300,  5e-324,        1e21,         0.1,  1e-8,
                                      2.5e-300, -1.234567e300, 1.2345678e-8, kMax};
        double v = kFloats[below(std::size(kFloats))];
        if (below(2)) {
          do
            v = std::bit_cast<double>(std::uint64_t(random_()));
          while (!std::isfinite(v));
        }
        return node(key, ValueTypeFloat, v);
      }
      case 2:
        return node(key, ValueTypeString, text());
      case 3:
        return node(key, ValueTypeBool, below(2) == 0);
      default:
        return node(key, ValueTypeNil);
    }
  }

  // Below depth 4 half of the entries are bodies, a quarter lists and a quarter scalars. From
  // depth 4 on only lists and scalars are made, which is what ends the recursion.
  Object* entry(std::size_t depth) {
    const std::string_view k = key();
    switch (below(depth < 4 ? 4 : 2)) {
      case 0: {
        // The explicit empty ObjectList is needed: std::get on the default value would throw. The
        // reference taken from it survives the calls to `scalar`, because adding to the deque does
        // not move this node.
        Object* list = node(k, ValueTypeList, ObjectList{});
        auto& items = std::get<ObjectList>(list->Value);
        for (std::size_t n = below(4); n > 0; --n)
          items.push_back(scalar(""));
        return list;
      }
      case 1:
        return scalar(k);
      default: {
        Object* body = node(k, ValueTypeObject);
        fillBody(*body, depth + 1);
        return body;
      }
    }
  }

  // Gives a body entries (with repeated keys, which Flat chains), or leaves it empty.
  void fillBody(Object& body, std::size_t depth) {
    ObjectList entries;
    for (std::size_t n = below(6); n > 0; --n)
      entries.push_back(entry(depth));
    // An empty body must keep its default value. GoString prints that as `interface {}(nil)` and
    // an empty list as `[]*tuk.Object(nil)`, so the trees would differ.
    if (!entries.empty()) body.Value = entries.Flat();
  }

  std::mt19937 random_;
  // This and `texts_` must stay containers that leave elements in place. In a vector, growth would
  // move the nodes, and also short strings whose characters lie inside the string object, leaving
  // pointers and views dangling.
  std::deque<Object> nodes_;
  std::deque<std::string> texts_;
};

TEST(PrintRoundTrip, RandomTreesWithAwkwardValues) {
  for (std::uint32_t seed = 0; seed < 2000; ++seed) {
    // The tree lives inside the maker, which therefore has to outlast the check.
    TreeMaker maker(seed);
    expectRoundTrip(*maker.root(), "seed " + std::to_string(seed));
    if (HasFatalFailure()) return;
  }
}

// Random texts, most of which do not parse; each one that does must survive printing.
TEST(PrintRoundTrip, RandomTextsThatParse) {
  // Whole tokens instead of random bytes, so that a useful share of the texts parses. Pieces such
  // as `2.5`, `e-` and `3` can join into one number, and the heredoc and the quoted strings bring
  // in the harder forms of text.
  static constexpr std::string_view kTokens[] = {
      "a",    "b",        "\"k\"",     " = ",         "{",  "}",  "[",  "]",
      ", ",   "1",        "-",         "2.5",         "e",  "e-", "3",  "true",
      "null", "\"${x}\"", "\"q\\\"\"", "<<E\nx\nE\n", "\n", " ",  "c d"};
  std::mt19937 random(5);
  int parsed = 0;
  for (int i = 0; i < 100000; ++i) {
    std::string source;
    // Between 0 and 15 tokens.
    for (std::size_t n = random() % 16; n > 0; --n)
      source += kTokens[random() % std::size(kTokens)];
    const ParseResult r = Parse(source);
    if (r.err) continue;
    ++parsed;
    expectRoundTrip(*r.root, Quote(source));
    if (HasFatalFailure()) return;
  }
  // Shows that the round trip was really tried on many texts and not on a handful.
  EXPECT_GT(parsed, 1000);
}

// Parse, Print and GoString each have to cope with 100,000 nested bodies, and the printed text is
// parsed once more at the same depth.
TEST(PrintRoundTrip, DeepNesting) {
  constexpr int kDepth = 100'000;
  std::string source;
  for (int i = 0; i < kDepth; ++i)
    source += "k {";
  source += "x = 1";
  source.append(kDepth, '}');
  const ParseResult r = Parse(source);
  ASSERT_FALSE(r.err) << r.err->message;
  expectRoundTrip(*r.root, "deep nesting");
}

}  // namespace
}  // namespace tuk
