/*
 * Checks both outcomes of parsing from a path: a tree whose values can be reached, or an error
 * with its place in the text. A path that cannot be read gives an error as well, worded with the
 * path and the system's reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tuk/parse_file.hpp"

namespace tuk {
namespace {

const std::filesystem::path kSource = TUK_SOURCE_DIR;

TEST(ParseFile, ParsesTheFilesText) {
  const ParseResult good = ParseFile(kSource / "examples/service.tuk");
  // Stops the test on an error, since the next line dereferences the root.
  ASSERT_FALSE(good.err) << good.err->message;
  EXPECT_EQ(*good.root->Get("service")->Get("checkout")->Get("port")->AsInt(), 8443);

  const ParseResult bad = ParseFile(kSource / "tests/cli/inputs/syntax_error.tuk");
  EXPECT_FALSE(bad.root);
  ASSERT_TRUE(bad.err);
  EXPECT_EQ(bad.err->message, "Line 2, column 12: syntax error");
  EXPECT_EQ(bad.err->line, 2);
}

TEST(ParseFile, AFileThatCannotBeReadIsAnErrorNamingIt) {
  const std::filesystem::path missing = kSource / "tests/cli/inputs/missing.tuk";
  const std::filesystem::path folder = kSource / "examples";
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {missing, std::string("cannot read ") + missing.string() + ": No such file or directory"},
      {folder, std::string("cannot read ") + folder.string() + ": Is a directory"},
  };
  for (const auto& [path, message] : cases) {
    const ParseResult r = ParseFile(path);
    EXPECT_FALSE(r.root);
    ASSERT_TRUE(r.err);
    EXPECT_EQ(r.err->message, message);
    // Zero stands for no place in a text: the lines of parsed text count from 1.
    EXPECT_EQ(r.err->line, 0);
    EXPECT_EQ(r.err->column, 0);
  }
}

}  // namespace
}  // namespace tuk
