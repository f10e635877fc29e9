/*
 * Passes argument lists to parseOptions and checks what it fills in: the option values, the help
 * flag, or a fault that explains the first wrong argument. An empty fault means the command line
 * was accepted. The usage text is checked at the end.
 */
#include "runner/options.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tuk::runner {
namespace {

// The list holds the options alone, without the program name that Run expects in front.
ParsedOptions parse(std::vector<const char*> args) {
  return parseOptions(args);
}

TEST(ParseOptions, DefaultsWithoutArguments) {
  ParsedOptions p = parse({});
  EXPECT_EQ(p.fault, "");
  EXPECT_FALSE(p.help);
  EXPECT_EQ(p.options.run, "");
  EXPECT_FALSE(p.options.verbose);
  EXPECT_EQ(p.options.count, 1);
  EXPECT_EQ(p.options.cpu, "");
  // A timeout of zero means no limit, as Watchdog sets no watch for it.
  EXPECT_EQ(p.options.timeout.count(), 0);
}

TEST(ParseOptions, TakesEveryForm) {
  // One dash or two are alike, and a value follows after = or as the next argument. Only the first
  // = splits, so --test.run=a=b gives a=b. An option that needs a value takes the next argument
  // whatever it looks like: after -test.run, "-test.v" is the pattern and verbose stays false.
  const struct {
    std::vector<const char*> args;
    std::string run;
    // -test.v takes the next argument only when it reads as a boolean: "false" is consumed, while
    // "-test.run" is left to be read as an option. When the option is repeated, the last one wins.
    bool verbose;
    // Zero is a valid count and makes Run go through the table no times at all.
    std::int64_t count;
  } cases[] = {
      {{"-test.run=Lex"}, "Lex", false, 1},
      {{"-test.run", "Lex"}, "Lex", false, 1},
      {{"--test.run", "Lex"}, "Lex", false, 1},
      {{"--test.run=a=b"}, "a=b", false, 1},
      {{"-test.run="}, "", false, 1},
      {{"-test.run", "-test.v"}, "-test.v", false, 1},
      {{"-test.v"}, "", true, 1},
      {{"--test.v"}, "", true, 1},
      {{"-test.v=true"}, "", true, 1},
      {{"-test.v=0"}, "", false, 1},
      {{"-test.v", "true"}, "", true, 1},
      {{"-test.v", "false"}, "", false, 1},
      {{"-test.v", "-test.run", "Lex"}, "Lex", true, 1},
      {{"-test.v", "-test.v=F"}, "", false, 1},
      {{"-test.count=3"}, "", false, 3},
      {{"-test.count", "0"}, "", false, 0},
      {{"-test.count", "2", "-test.run=P", "-test.v"}, "P", true, 2},
  };
  for (const auto& c : cases) {
    ParsedOptions p = parse(c.args);
    // Labels a failure with the first argument only. Several cases share one, so the compared
    // values are needed to tell which case it was.
    std::string line = c.args[0];
    EXPECT_EQ(p.fault, "") << line;
    EXPECT_EQ(p.options.run, c.run) << line;
    EXPECT_EQ(p.options.verbose, c.verbose) << line;
    EXPECT_EQ(p.options.count, c.count) << line;
  }
}

TEST(ParseOptions, ReadsCpuTimeoutAndBench) {
  ParsedOptions p = parse({"-test.cpu", "1,2", "-test.timeout=1m30s", "-test.bench", "."});
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(p.options.cpu, "1,2");
  // The two sides use different units; chrono converts them, so 1m30s equals 90 seconds.
  EXPECT_EQ(p.options.timeout, std::chrono::seconds(90));
  EXPECT_EQ(p.options.bench, ".");
}

TEST(ParseOptions, AcceptsTheInertOptions) {
  // Options without effect still have to consume their values, or "2x" and "false" would be left
  // over as unexpected arguments. Their values are still checked: -test.parallel=0 is a fault in
  // the test of wrong command lines.
  ParsedOptions p =
      parse({"-test.parallel=4", "-test.short", "-test.benchtime", "2x", "-test.benchmem", "false",
             "-test.outputdir=/tmp", "-test.coverprofile=c", "-test.memprofile", "m",
             "-test.memprofilerate=-1", "-test.cpuprofile=p", "-test.blockprofile=b",
             "-test.blockprofilerate", "0", "-test.trace=t"});
  EXPECT_EQ(p.fault, "");
  EXPECT_FALSE(p.options.verbose);
  EXPECT_EQ(p.options.count, 1);
}

TEST(ParseOptions, AsksForHelp) {
  for (const char* h : {"-h", "--help", "-help"}) {
    // The request for help holds even with an unknown option after it.
    EXPECT_TRUE(parse({"-test.v", h, "-nonsense"}).help) << h;
  }
}

TEST(ParseOptions, ExplainsAWrongCommandLine) {
  // Messages name an option with one dash even when two were typed. A word that is not a boolean
  // is treated by its place: -test.v=yes is an invalid value, but in "-test.v yes" the word is not
  // consumed and becomes an unexpected argument. In "-test.count -1" the -1 is taken as the value
  // and then refused for its sign.
  const struct {
    std::vector<const char*> args;
    std::string_view fault;
  } cases[] = {
      {{"-foo"}, "flag provided but not defined: -foo"},
      {{"--test.verbose=1"}, "flag provided but not defined: -test.verbose"},
      {{"-test.v", "-test.run"}, "flag needs an argument: -test.run"},
      {{"-test.count=x"}, "invalid value \"x\" for flag -test.count: parse error"},
      {{"-test.count", "-1"}, "invalid value \"-1\" for flag -test.count: parse error"},
      {{"-test.count=99999999999999999999"},
       "invalid value \"99999999999999999999\" for flag -test.count: value out of range"},
      {{"-test.v=yes"}, "invalid value \"yes\" for flag -test.v: parse error"},
      {{"-test.timeout=10"}, "invalid value \"10\" for flag -test.timeout: parse error"},
      {{"-test.parallel=0"}, "invalid value \"0\" for flag -test.parallel: parse error"},
      {{"-test.v", "yes"}, "unexpected argument \"yes\""},
      {{"Lex"}, "unexpected argument \"Lex\""},
      {{"-"}, "unexpected argument \"-\""},
      {{"---test.v"}, "bad flag syntax: ---test.v"},
      {{"-=x"}, "bad flag syntax: -=x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse(c.args).fault, c.fault) << c.args[0];
  }
}

TEST(Usage, ListsEveryOption) {
  std::string text = usage("tuk-checks");
  // rfind with position 0 can match only at the start, so this asks that the text begins with the
  // line.
  EXPECT_EQ(text.rfind("usage: tuk-checks [options]\n", 0), 0u);
  // The space after -test.v keeps a longer name with the same beginning from satisfying the
  // search.
  for (const char* name : {"-test.run regexp", "-test.v ", "-test.count n", "-test.cpu list",
                           "-test.parallel n", "-test.short ", "-test.timeout d", "-test.trace"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace tuk::runner
