/*
 * Runs Sprintf over a table of formats, arguments and expected texts. Its mistakes show up as
 * markers inside the result and not as errors.
 */
#include "runner/format.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tuk::runner {
namespace {

const std::vector<std::int64_t> kCodes = {57351, 57352, 0};
const std::vector<std::int64_t> kNone;

struct FormatCase {
  std::string_view format;
  std::initializer_list<FormatArg> args;
  std::string_view want;
};

// A missing argument gives %!s(MISSING), a surplus one %!(EXTRA), and a verb that does not suit
// its argument names both, as in %!s([]int). With %q, control bytes become \x01 or \x7f while the
// UTF-8 bytes of é stay as they are.
TEST(Sprintf, WritesEachVerb) {
  const FormatCase cases[] = {
      {"err: %s", {"open x: no such file"}, "err: open x: no such file"},
      {"Input:%s\n\nExausted.", {"a.tuk"}, "Input:a.tuk\n\nExausted."},
      {"Bad: %#v", {kCodes}, "Bad: []int{57351, 57352, 0}"},
      {"%#v", {kNone}, "[]int{}"},
      {"Error: %s", {nullptr}, "Error: %!s(<nil>)"},
      {"%q", {"a\"b\\c\n\t\x01\x7f\xc3\xa9"}, "\"a\\\"b\\\\c\\n\\t\\x01\\x7f\xc3\xa9\""},
      {"%q", {""}, "\"\""},
      {"100%% %s", {"x"}, "100% x"},
      {"%s and %s", {"x"}, "x and %!s(MISSING)"},
      {"%s", {"x", "y"}, "x%!(EXTRA)"},
      {"%s", {kCodes}, "%!s([]int)"},
      {"%#v", {"x"}, "%!#v(string)"},
      {"50%", {}, "50%"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(Sprintf(c.format, c.args), c.want) << c.format;
  }
}

}  // namespace
}  // namespace tuk::runner
