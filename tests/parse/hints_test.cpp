#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "test_texts.hpp"
#include "tuk/parse.hpp"

namespace tuk {
namespace {

using Lines = std::vector<std::string>;

// The place to fix as "at line:column+length", then the notes as "line:column message", a help
// note's message after "help: ".
Lines told(std::string_view text) {
  const ParseResult parsed = Parse(text);
  if (!parsed.err) return {"parsed"};
  const Error& e = *parsed.err;
  Lines out{"at " + std::to_string(e.at.line) + ":" + std::to_string(e.at.column) + "+" +
            std::to_string(e.at.length)};
  for (const Error::Note& n : e.notes) {
    std::string line = std::to_string(n.line) + ":" + std::to_string(n.column) + " ";
    if (n.help) line += "help: ";
    out.push_back(line + n.message);
  }
  return out;
}

// The usual slips get a help note where the slip certainly made the parse fail, and the place to
// fix is the token that did not fit or the slip; texts like them that are not the slip get none.
TEST(Hints, NameTheUsualSlips) {
  const struct {
    std::string_view text;
    Lines told;
  } cases[] = {
      {"a = 1, b = 2",
       {"at 1:6+1", "1:6 expected a key, a string or the end of the text; found \",\"",
        "1:6 help: entries are not separated by commas: remove this \",\""}},
      {"s {\n  a = [1, 2],\n  b = 3\n}",
       {"at 2:13+1", "2:13 expected a key, a string or \"}\"; found \",\"",
        "2:13 help: entries are not separated by commas: remove this \",\""}},
      {"a = [1 2]", {"at 1:8+1", "1:8 expected \",\" or \"]\"; found a number"}},

      {"color = 0x1F\n",
       {"at 1:9+4", "2:0 expected \"=\", \"{\", a key or a string; found the end of the text",
        "1:9 help: numbers are written in decimal: write 31 for 0x1F"}},
      {"color = 0X1f\nb = 2\n",
       {"at 1:9+4", "2:3 expected \"{\", a key or a string; found \"=\"",
        "1:9 help: numbers are written in decimal: write 31 for 0X1f"}},
      {"mask = [0b101]",
       {"at 1:9+5", "1:10 expected \",\" or \"]\"; found \"b101\"",
        "1:9 help: numbers are written in decimal: write 5 for 0b101"}},
      {"a = 0xyz\n",
       {"at 2:0+0", "2:0 expected \"=\", \"{\", a key or a string; found the end of the text"}},
      {"a = 10 x1F\n",
       {"at 2:0+0", "2:0 expected \"=\", \"{\", a key or a string; found the end of the text"}},

      {"a = +5",
       {"at 1:5+1", "1:4 Invalid identifier", "1:5 help: a number takes no \"+\" sign: remove it"}},
      {"a = +x", {"at 1:5+1", "1:4 Invalid identifier"}},

      {"port = 08080",
       {"at 1:8+5", "1:12 Expected number: \"08080\" is malformed",
        "1:8 help: a number that starts with 0 is octal, which has no digit 8 or 9: write 8080 "
        "for the decimal number"}},
      {"a = 017777777777777777777777",
       {"at 1:5+24", "1:28 Expected number: \"017777777777777777777777\" is out of range"}},

      {"listen: 8080",
       {"at 1:7+1", "1:6 Invalid identifier",
        "1:7 help: a key takes its value after \"=\", not \":\""}},
      {"a = 1:", {"at 1:6+1"}},
      {"port 8080",
       {"at 1:6+4", "1:6 expected \"=\", \"{\", a key or a string; found a number",
        "1:6 help: put \"=\" between a key and its value"}},
      {"a b 5", {"at 1:5+1", "1:5 expected \"{\", a key or a string; found a number"}},
      {"name = 'x'",
       {"at 1:8+1", "1:7 Invalid identifier",
        "1:8 help: strings are quoted with double quotes (\"), not single ones (')"}},

      {"a = [1, { b = 1 }]",
       {"at 1:9+1", "1:9 expected a string, a number, \"-\", a boolean or null; found \"{\"",
        "1:9 help: lists hold values; use a repeated block"}},
      {"hosts = [1, 2,\nx = 3\n",
       {"at 2:1+1", "1:9 this \"[\" is never closed",
        "2:1 expected a string, a number, \"-\", a boolean or null; found \"x\""}},
      {"hosts = [1, 2, x = 3]",
       {"at 1:16+1", "1:16 expected a string, a number, \"-\", a boolean or null; found \"x\""}},

      {"true = 1",
       {"at 1:1+4", "1:1 expected a key, a string or the end of the text; found a boolean",
        "1:1 help: true is a keyword: quote it to use it as a key, \"true\""}},
      {"s {\n  null { }\n}",
       {"at 2:3+4", "2:3 expected a key, a string or \"}\"; found null",
        "2:3 help: null is a keyword: quote it to use it as a key, \"null\""}},
      {"a true = 1", {"at 1:3+4", "1:3 expected \"=\", \"{\", a key or a string; found a boolean"}},

      {"a = 1e5.5", {"at 1:7+3", "1:7 expected an integer; found a number"}},

      {"a = \"x\"; b = 1",
       {"at 1:8+1", "1:8 help: entries are not separated by semicolons: remove this \";\""}},
      {"s {\n  a = 1;\n}",
       {"at 2:8+1", "2:7 Invalid identifier",
        "2:8 help: entries are not separated by semicolons: remove this \";\""}},
      {"a = [1; 2]", {"at 1:7+1", "1:6 Invalid identifier"}},

      // A number with a unit fails where the unit, read as a key, does: in a list, or before the
      // end of a body or the text, or before the "=" of the next entry.
      {"timeout = 30s\n",
       {"at 1:11+3", "2:0 expected \"=\", \"{\", a key or a string; found the end of the text",
        "1:11 help: a value with a unit is a string: write \"30s\""}},
      {"s {\n  timeout = 30s\n}",
       {"at 2:13+3", "3:1 expected \"=\", \"{\", a key or a string; found \"}\"",
        "2:13 help: a value with a unit is a string: write \"30s\""}},
      {"timeout = 30s\nretries = 3\n",
       {"at 1:11+3", "2:9 expected \"{\", a key or a string; found \"=\"",
        "1:11 help: a value with a unit is a string: write \"30s\""}},
      {"waits = [30s, 1.5m]",
       {"at 1:10+3", "1:12 expected \",\" or \"]\"; found \"s\"",
        "1:10 help: a value with a unit is a string: write \"30s\""}},
      {"skew = -1e-3ms",
       {"at 1:8+7", "1:14 expected \"=\", \"{\", a key or a string; found the end of the text",
        "1:8 help: a value with a unit is a string: write \"-1e-3ms\""}},
      {"a = 5µs",
       {"at 1:5+3", "1:7 expected \"=\", \"{\", a key or a string; found the end of the text",
        "1:5 help: a value with a unit is a string: write \"5µs\""}},
      {"a = 30 s",
       {"at 1:8+0", "1:8 expected \"=\", \"{\", a key or a string; found the end of the text"}},
      {"a = 30s\nb c = 1", {"at 2:5+1", "2:5 expected \"{\", a key or a string; found \"=\""}},
      {"a = 30_000",
       {"at 1:10+0", "1:10 expected \"=\", \"{\", a key or a string; found the end of the text"}},
      {"a = 0b",
       {"at 1:6+0", "1:6 expected \"=\", \"{\", a key or a string; found the end of the text"}},

      // A word alone where a value belongs: a keyword in other letter cases, another language's
      // null, or a string without its quotes.
      {"debug = True",
       {"at 1:9+4",
        "1:9 expected \"{\", \"[\", a string, a number, \"-\", a boolean or null; found \"True\"",
        "1:9 help: keywords are written in lower case: write true for True"}},
      {"a = [FALSE, Null]",
       {"at 1:6+5",
        "1:6 expected a string, a number, \"-\", a boolean, null or \"]\"; found \"FALSE\"",
        "1:6 help: keywords are written in lower case: write false for FALSE"}},
      {"a = nil # none yet",
       {"at 1:5+3",
        "1:5 expected \"{\", \"[\", a string, a number, \"-\", a boolean or null; found \"nil\"",
        "1:5 help: no value is written as null: write null for nil"}},
      {"a = None",
       {"at 1:5+4",
        "1:5 expected \"{\", \"[\", a string, a number, \"-\", a boolean or null; found \"None\"",
        "1:5 help: no value is written as null: write null for None"}},
      {"a = none",
       {"at 1:5+4",
        "1:5 expected \"{\", \"[\", a string, a number, \"-\", a boolean or null; found \"none\"",
        "1:5 help: strings are quoted: write \"none\""}},
      {"host = localhost\nport = 80",
       {"at 1:8+9",
        "1:8 expected \"{\", \"[\", a string, a number, \"-\", a boolean or null; found "
        "\"localhost\"",
        "1:8 help: strings are quoted: write \"localhost\""}},
      {"s { host = web-1.internal }",
       {"at 1:12+14",
        "1:12 expected \"{\", \"[\", a string, a number, \"-\", a boolean or null; found "
        "\"web-1.internal\"",
        "1:12 help: strings are quoted: write \"web-1.internal\""}},
      {"url = http://x",
       {"at 1:7+4",
        "1:7 expected \"{\", \"[\", a string, a number, \"-\", a boolean or null; found \"http\""}},
      {"name = web server",
       {"at 1:8+3",
        "1:8 expected \"{\", \"[\", a string, a number, \"-\", a boolean or null; found \"web\""}},

      {"\xEF\xBB\xBF"
       "a = 1",
       {"at 1:1+1",
        "1:1 help: the file starts with a UTF-8 byte-order mark: save it as UTF-8 without the "
        "mark"}},
      {"a = 1\n\xEF\xBB\xBF", {"at 2:1+1"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(told(c.text), c.told) << c.text;
}

// A number written with a leading 0 gets "write N" only where N is a number that tuk reads: an
// integer within 64 bits, and as an exponent a float within the double range. However long the
// number, every line told stays short.
TEST(Hints, ALeadingZeroIsMendedOnlyToANumberThatReads) {
  const std::string octal = "a number that starts with 0 is octal, which has no digit 8 or 9: ";
  const struct {
    std::string text;
    std::string help;  // empty for none
  } cases[] = {
      {"a = 09223372036854775807", "write 9223372036854775807 for the decimal number"},
      {"a = 09223372036854775808", ""},
      {"a = -09223372036854775808", ""},
      {"a = 1e09", "write 9 for the decimal number"},
      {"a = 1e-0999", "write 999 for the decimal number"},
      {"a = 1e0308", "write 308 for the decimal number"},
      {"a = 1e0309", ""},
      {"a = 1.5e+0308", "write 308 for the decimal number"},
      {"a = 1.8e+0308", ""},
      {"a = 0" + std::string(100'000, '8'), ""},
      {"a = 1e0" + std::string(100'000, '9'), ""},
      {"a = 1e-0" + std::string(100'000, '9'), ""},
      {"a = " + std::string(100'000, '0') + "8", "write 8 for the decimal number"},
  };
  for (const auto& c : cases) {
    const Lines got = told(c.text);
    std::string help;
    for (const std::string& line : got) {
      EXPECT_LT(line.size(), 200u) << c.text.substr(0, 20);
      if (const std::size_t at = line.find("help: "); at != std::string::npos)
        help = line.substr(at + 6);
    }
    EXPECT_EQ(help.substr(0, 200), c.help.empty() ? "" : octal + c.help) << c.text.substr(0, 20);
  }
}

// A help note that quotes the slip cuts a huge one as messages cut a token.
TEST(Hints, AHugeSlipIsQuotedShort) {
  const std::string word(100'000, 'w');
  const std::string digits(100'000, '0');
  for (const std::string& text : {"a = [" + word + "]", "a = 0." + digits + "1s"}) {
    const Lines got = told(text);
    ASSERT_TRUE(got.back().find(" help: ") != std::string::npos) << text.substr(0, 20);
    for (const std::string& line : got)
      EXPECT_LT(line.size(), 200u) << text.substr(0, 20);
  }
}

// Where the lexer could not finish a token, the place to fix runs from its start to where the
// lexer stopped, or to the end of its line.
TEST(Hints, PlaceToFixOfALexingError) {
  const struct {
    std::string_view text;
    std::string at;
  } cases[] = {
      {"a = \"abc\nb = 2\n", "at 1:5+4"},
      {"x = 1\n\"abc = 2\r\n", "at 2:1+8"},
      {"a = <<EOF\nxx\n", "at 1:5+5"},
      {"a = \"é\nb = 2", "at 1:5+2"},
      {"a = \"é\" ]", "at 1:9+1"},  // columns in code points, not bytes
      {"a = 1 /* open", "at 1:7+7"},
      // The grammar's own error, once the lexer has read on: where it was found.
      {"a = 1e400\nb = 2\n", "at 1:9+1"},
      {"a = 1e400\nb = 2 ]", "at 2:7+1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(told(c.text).front(), c.at) << c.text;
}

// The explanation reads the text a few times over, never once per token: a text of many heredocs
// (whose length on their line is counted from the text) with its error at the end is explained
// at once; counting from the start for each one would take minutes.
TEST(Hints, ALongTextIsExplainedInLinearTime) {
  const std::string text = test::repeat("h = <<EOF\nline\nEOF\n", 50'000) + "a = 1, b = 2\n";
  const Lines got = told(text);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "at 150001:6+1");
}

}  // namespace
}  // namespace tuk
