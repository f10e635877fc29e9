// Where a cursor stands, read from the tokens of a text that need not parse.
#include "lsp/cursor_place.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "service_schema.hpp"

namespace tuk::lsp {
namespace {

using At = CursorPlace::At;

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts)
    out += (out.empty() ? "" : ",") + p;
  return out;
}

TEST(CursorPlace, FindsTheWayOfKeysAndWhatTheBodyGives) {
  const struct {
    std::string_view marked;  // "^" at the cursor
    At at;
    std::string keys;   // joined by ","
    std::string given;  // joined by ","
    std::string word;
  } cases[] = {
      {"^", At::Key, "", "", ""},
      {"name = \"x\"\n^", At::Key, "", "name", ""},
      // Keys of the body after the cursor count too, those of inner bodies do not.
      {"^\nname = 1\ntls { cert = 1 }", At::Key, "", "name,tls", ""},
      {"tls {\n  cert = \"a\"\n  c^\n}\nx = 1", At::Key, "tls", "cert", "c"},
      {"a { b = 1 }\n^", At::Key, "", "a", ""},
      {"x = [1, 2]\ny = -1.5e-3\n^", At::Key, "", "x,y", ""},
      // A header of several keys nests; a text cut short is read as far as it goes.
      {"service \"web\" { port = 1 }\nservice \"db\" {\n^}\n", At::Key, "service,db", "", ""},
      {"service \"web\" {\n  po^", At::Key, "service,web", "", "po"},
      {"a = { b = { ^", At::Key, "a,b", "", ""},
      // After "=", inside a list, after a key alone.
      {"tls { cert = ^ }", At::Value, "tls,cert", "cert", ""},
      {"mode = d^", At::Value, "mode", "mode", "d"},
      {"mode = \"d^", At::Value, "mode", "mode", "\"d"},
      {"tls { ciphers = [\"a\", ^", At::Element, "tls,ciphers", "ciphers", ""},
      {"service ^", At::Header, "service", "service", ""},
      {"service \"w^", At::Header, "service", "service", "\"w"},
      // In a comment there is nothing to offer.
      {"a = 1 # ^", At::Nothing, "", "", ""},
      {"/* ^ */ a = 1", At::Nothing, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marked);
    const auto [text, offset] = fixture::marked(c.marked);
    const CursorPlace p = cursorPlace(text, offset);
    EXPECT_EQ(p.at, c.at);
    EXPECT_EQ(joined(p.keys), c.keys);
    EXPECT_EQ(joined(p.given), c.given);
    EXPECT_EQ(text.substr(p.word.begin, p.word.end - p.word.begin), c.word);
  }
}

// A text nested far deeper than any stack of calls could go is walked all the same.
TEST(CursorPlace, WalksDeepNesting) {
  constexpr std::size_t kDepth = 100000;
  std::string text;
  for (std::size_t i = 0; i < kDepth; ++i)
    text += "a {";
  const CursorPlace p = cursorPlace(text, text.size());
  EXPECT_EQ(p.at, At::Key);
  EXPECT_EQ(p.keys.size(), kDepth);
}

}  // namespace
}  // namespace tuk::lsp
