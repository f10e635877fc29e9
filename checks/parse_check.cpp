/*
 * Parses fixture files and checks only whether an error comes back, not the parsed content.
 * TestParse goes through the table in order and stops at the first mismatch or unreadable fixture.
 */
#include <string_view>

#include "checks.hpp"
#include "fixture.hpp"
#include "tuk/parse.hpp"

namespace tuk::checks {
namespace {

struct parseCase {
  std::string_view Name;  // the fixture's name
  bool Err;               // whether Parse must return an error
};

constexpr parseCase kParseCases[] = {
    {"assign_colon.tuk", true}, {"comment.tuk", false},         {"comment_single.tuk", false},
    {"empty.tuk", false},       {"list_comma.tuk", false},      {"multiple.tuk", false},
    {"structure.tuk", false},   {"structure_basic.tuk", false}, {"structure_empty.tuk", false},
    {"complex.tuk", false},     {"assign_deep.tuk", true},      {"types.tuk", false},
    {"null.tuk", false},
};

}  // namespace

void TestParse(runner::T& t) {
  for (const parseCase& c : kParseCases) {
    Fixture f = readFixture(c.Name);
    if (f.err) t.Fatalf("err: %s", *f.err);

    ParseResult result = Parse(f.data);
    // Fails both ways: on an unexpected error and on an expected one that did not come.
    if (result.err.has_value() != c.Err) {
      // Stays nullptr when no error came, and %s then prints it as %!s(<nil>).
      runner::FormatArg err = nullptr;
      if (result.err) err = result.err->message;
      t.Fatalf("Input: %s\n\nError: %s", c.Name, err);
    }
  }
}

}  // namespace tuk::checks
