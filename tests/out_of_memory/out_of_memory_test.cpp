#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "failing_new.hpp"
#include "tuk/parse.hpp"
#include "tuk/parse_file.hpp"

namespace tuk {
namespace {

// Runs parse with its k-th allocation refused, for k = 0, 1, 2, ... until a run needs no more:
// every run either gives the tree that an unhindered parse gives, or the out-of-memory error
// with no tree; none throws or leaks.
void expectCleanFailures(const std::function<ParseResult()>& parse) {
  const ParseResult free = parse();
  ASSERT_FALSE(free.err) << free.err->message;
  const std::string want = free.root->GoString();
  int refusals = 0;
  for (long k = 0;; ++k) {
    ParseResult r;
    bool refused = false;
    {
      const FailingNew failing(k);
      r = parse();
      refused = failing.refused();
    }
    if (!refused) break;
    ++refusals;
    SCOPED_TRACE(k);
    if (r.err) {
      EXPECT_FALSE(r.root);
      EXPECT_EQ(r.err->message, "out of memory");
      EXPECT_EQ(r.err->line, 0);
      EXPECT_EQ(r.err->column, 0);
    } else {
      EXPECT_EQ(r.root->GoString(), want);
    }
  }
  EXPECT_GT(refusals, 2);
}

std::string sample() {
  std::string text;
  for (int i = 0; i < 2000; ++i) {
    text += 's';
    text += std::to_string(i % 300);
    text += " \"x\" { a = [1, -2.5e3, \"t\\n\", true, null] }\n";
  }
  for (int i = 0; i < 5000; ++i)
    text += "n { ";
  text += "k = <<EOF\nheredoc\nEOF\n";
  for (int i = 0; i < 5000; ++i)
    text += "} ";
  return text;
}

TEST(OutOfMemory, ParseFailsCleanlyWhereverMemoryRunsOut) {
  const std::string text = sample();
  expectCleanFailures([&] { return Parse(text); });
}

TEST(OutOfMemory, ParseFileFailsCleanlyWhereverMemoryRunsOut) {
  const std::filesystem::path path = TUK_SOURCE_DIR "/examples/service.tuk";
  expectCleanFailures([&] { return ParseFile(path); });
}

}  // namespace
}  // namespace tuk
