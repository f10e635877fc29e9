// FromJson: the text for each shape of JSON, the errors, and the guarantee on random documents
// that the text's JSON is the document itself.
#include "tuk/from_json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "small_stack.hpp"
#include "test_texts.hpp"
#include "tuk/json.hpp"
#include "tuk/parse.hpp"

namespace tuk {
namespace {

using Json = nlohmann::ordered_json;
using test::repeat;

// Whether two documents are the same: members in the same order, numbers of the same kind and
// value (floats bit for bit, so that -0.0 is not 0.0).
bool sameJson(const Json& a, const Json& b) {
  // A non-negative integer parses as unsigned, a negative one as signed: compare their digits.
  if (a.is_number_integer() || b.is_number_integer()) {
    // Integers are settled before the types are compared, because the signed and unsigned kinds
    // have different types though is_number_integer() holds for both. An integer against a float
    // fails here: 2 is not the same as 2.0.
    return a.is_number_integer() && b.is_number_integer() && a.dump() == b.dump();
  }
  // From here on b has the same kind as a, which the get, the iterators and the indexing below
  // rely on. A discarded document has a type of its own, so it never equals an object.
  if (a.type() != b.type()) return false;
  if (a.is_number_float()) {
    return std::bit_cast<std::uint64_t>(a.get<double>()) ==
           std::bit_cast<std::uint64_t>(b.get<double>());
  }
  if (a.is_object()) {
    // Equal sizes let j advance in step with i without an end check of its own. Members are
    // compared by position, so the same members in another order count as different.
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
      if (i.key() != j.key() || !sameJson(i.value(), j.value())) return false;
    }
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!sameJson(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

// The JSON that the text gives back through Parse and ToJson; a text that does not parse fails
// the test.
std::string backToJson(const std::string& text) {
  // The err->message streamed below is evaluated only when the check fails, which is just when err
  // is set. EXPECT is used since ASSERT cannot stand in a function that returns a value.
  const ParseResult back = Parse(text);
  EXPECT_FALSE(back.err) << back.err->message << "\n" << text;
  // After a failed parse the empty string goes on to callers. Those that hand it to Json::parse
  // without exceptions get a discarded document, so their sameJson check fails as well.
  return back.err ? std::string() : ToJson(*back.root);
}

// "Line L, column C: " and the rest, appended piece by piece (g++ warns falsely at -O3 on
// "literal" + std::string).
std::string placed(std::int64_t line, std::int64_t column, std::string_view rest) {
  std::string out = "Line ";
  out += std::to_string(line);
  out += ", column ";
  out += std::to_string(column);
  out += ": ";
  out += rest;
  return out;
}

// One row: the JSON given to FromJson and the exact tuk text expected, with a name that failure
// messages print, since the rows share one test.
struct TextCase {
  std::string_view name;
  std::string_view json;
  std::string_view text;
};

TEST(FromJson, WritesEachShape) {
  const TextCase cases[] = {
      {"empty document", "{}", ""},
      {"scalars, lined up as the formatter does",
       R"({"port": 8443, "ratio": -0.25, "on": true, "none": null, "name": "web"})",
       "port  = 8443\nratio = -0.25\non    = true\nnone  = null\nname  = \"web\"\n"},
      {"nested objects, empty one included", R"({"a": {"b": {"c": 1}, "e": {}}})",
       "a {\n  b {\n    c = 1\n  }\n  e {}\n}\n"},
      {"array of scalars is a list", R"({"l": [1, "x", false, null, 2.5]})",
       "l = [1, \"x\", false, null, 2.5]\n"},
      {"empty arrays", R"({"l": [], "m": {"n": []}})", "l = []\nm {\n  n = []\n}\n"},
      {"array of objects repeats the key", R"({"s": [{"p": 1}, {}, {"p": 2}]})",
       "s {\n  p = 1\n}\ns {}\ns {\n  p = 2\n}\n"},
      {"mixed array repeats the key", R"({"m": [1, [2, 3], {"x": "y"}, []]})",
       "m = 1\nm = [2, 3]\nm {\n  x = \"y\"\n}\nm = []\n"},
      {"array of arrays of scalars", R"({"grid": [[1, 2], [3]]})", "grid = [1, 2]\ngrid = [3]\n"},
      {"keys that need quotes",
       R"({"a b": 1, "true": 2, "1x": 3, "": 4, "é_1": 5, "-a": 6, "x\"y": 7})",
       "\"a b\"  = 1\n\"true\" = 2\n\"1x\"   = 3\n\"\"     = 4\né_1    = 5\n\"-a\"   = 6\n"
       "\"x\\\"y\" = 7\n"},
      {"escapes and unicode", R"({"s": "q\" b\\ n\n t\t \u00e9 \ud83d\ude00 \/"})",
       "s = \"q\\\" b\\\\ n\\n t\t é 😀 /\"\n"},
      {"closed interpolation stays quoted", R"({"s": "${a {b} \"c\"}"})",
       "s = \"${a {b} \\\"c\\\"}\"\n"},
      {"open interpolation ending in a newline is a heredoc", R"({"s": "x ${y\n"})",
       "s = <<EOF\nx ${y\nEOF\n"},
      {"open interpolation in a key", R"({"${k\n": 1})", "<<EOF\n${k\nEOF\n  = 1\n"},
      {"integer limits", R"({"max": 9223372036854775807, "min": -9223372036854775807, "z": -0})",
       "max = 9223372036854775807\nmin = -9223372036854775807\nz   = 0\n"},
      {"floats keep their kind and value",
       R"({"two": 2.0, "e": 1e3, "nz": -0.0, "big": 1E300, "tiny": 5e-324, "under": -1e-400, "p": 0.1})",
       "two   = 2.0\ne     = 1000.0\nnz    = -0.0\nbig   = 1e300\ntiny  = 5e-324\nunder = "
       "-0.0\np     = 0.1\n"},
      {"byte order mark and white space", "\xEF\xBB\xBF \r\n\t{ \"a\" : 1 } \n", "a = 1\n"},
  };
  for (const TextCase& c : cases) {
    const FromJsonResult r = FromJson(c.json);
    ASSERT_FALSE(r.err) << c.name << ": " << r.err->message;
    EXPECT_EQ(r.text, c.text) << c.name;
  }
}

// One rejected text. The message leaves out the "Line L, column C: " prefix, which placed() adds
// from line and column. Both count from 1 and columns count code points, so the two bytes of "é"
// take one column.
struct ErrorCase {
  std::string_view json;
  std::string_view message;
  std::int64_t line;
  std::int64_t column;
};

TEST(FromJson, RejectsWhatTukCannotGiveBack) {
  const ErrorCase cases[] = {
      {R"([1])", "$: the top level must be an object; found an array", 1, 1},
      {R"(  "x")", "$: the top level must be an object; found a string", 1, 3},
      {R"({"a": {"x": 1, "y": 2,
 "x": 3}})",
       "$.a: key \"x\" given twice", 2, 2},
      {R"({"servers": [{"port": 1}]})",
       "$.servers: an array of one object would come back as the object alone", 1, 13},
      {R"({"a": [[1, 2]]})", "$.a: an array of one array would come back as the inner array alone",
       1, 7},
      {R"({"a": [[1, [2]], 3]})", "$.a[0][1]: a list holds scalars, not arrays", 1, 12},
      {R"({"a": [1, [{"b": 1}]]})", "$.a[1][0]: a list holds scalars, not objects", 1, 12},
      {R"({"a": [{"b": [[1]]}, 2]})",
       "$.a[0].b: an array of one array would come back as the inner array alone", 1, 14},
      {R"({"n": 9223372036854775808})",
       "$.n: the integer 9223372036854775808 is beyond tuk's integers, -9223372036854775807 to "
       "9223372036854775807",
       1, 7},
      {R"({"n": -9223372036854775808})",
       "$.n: the integer -9223372036854775808 is beyond tuk's integers, -9223372036854775807 to "
       "9223372036854775807",
       1, 7},
      {R"({"f": [1, -1.5e309]})", "$.f[1]: the number -1.5e309 is beyond the range of a double", 1,
       11},
      {R"({"s": "a\u0000b"})", "$.s: a tuk string cannot hold a code point 0", 1, 7},
      {R"({"k\u0000": 1})", "$[\"k\\u0000\"]: a tuk key cannot hold a code point 0", 1, 2},
      {R"({"a b": {"s": "${x}${y"}})",
       "$[\"a b\"].s: a string with a \"${\" never closed must end with a newline to be written "
       "in tuk",
       1, 15},
      {R"({"é": {"x": 1, "x": 2}})", "$[\"é\"]: key \"x\" given twice", 1, 16},
  };
  for (const ErrorCase& c : cases) {
    const FromJsonResult r = FromJson(c.json);
    ASSERT_TRUE(r.err) << c.json << " gave\n" << r.text;
    // The place is checked twice: as the prefix of the message and, below, in the fields of the
    // error.
    EXPECT_EQ(r.err->message, placed(c.line, c.column, c.message)) << c.json;
    EXPECT_EQ(r.err->line, c.line) << c.json;
    EXPECT_EQ(r.err->column, c.column) << c.json;
    EXPECT_TRUE(r.text.empty());
  }
}

TEST(FromJson, RejectsJsonSyntaxErrors) {
  const ErrorCase cases[] = {
      {"", "expected a value; found the end of the text", 1, 1},
      {"{\"a\": 1,}", "expected a key in double quotes; found \"}\"", 1, 9},
      {"{a: 1}", "expected a key in double quotes; found \"a\"", 1, 2},
      {"{\"a\" 1}", "expected \":\" after the key; found \"1\"", 1, 6},
      {"{\"a\": [1 2]}", "expected \",\" or \"]\"; found \"2\"", 1, 10},
      {"{\"a\": 1\n\"b\": 2}", "expected \",\" or \"}\"; found \"\"\"", 2, 1},
      {"{\"a\": tru}", "expected a value; found \"tru\"", 1, 7},
      {"{\"a\": 'x'}", "expected a value; found \"'\"", 1, 7},
      {"{\"a\": \xff}", "expected a value; found byte 0xFF", 1, 7},
      {"{} {}", "expected the end of the text; found \"{\"", 1, 4},
      {"{\"a\": 01}", "invalid number: a leading zero is not allowed", 1, 7},
      {"{\"a\": -}", "invalid number: expected a digit after \"-\"", 1, 8},
      {"{\"a\": 1.}", "invalid number: expected a digit after \".\"", 1, 9},
      {"{\"a\": 1e+}", "invalid number: expected a digit in the exponent", 1, 10},
      {"{\"a\": +1}", "expected a value; found \"+\"", 1, 7},
      {"{\"a\": \"x\\q\"}", "invalid escape \"\\q\"", 1, 9},
      {"{\"a\": \"\\u12g4\"}", "invalid escape: \\u takes four hex digits", 1, 8},
      {"{\"é\": \"\\udc00\"}",
       "invalid escape \"\\udc00\": a low surrogate with no high surrogate "
       "before it",
       1, 8},
      {"{\"a\": \"\\ud800\\u0041\"}",
       "invalid escape \"\\ud800\": a high surrogate with no low "
       "surrogate after it",
       1, 8},
      {"{\"a\": \"tab\there\"}", "unescaped control character U+0009 in a string", 1, 11},
      {"{\"a\": \"\xc3\x28\"}", "invalid UTF-8 in a string: byte 0xC3", 1, 8},
      {"{\"a\": \"\xed\xa0\x80\"}", "invalid UTF-8 in a string: byte 0xED", 1, 8},
      {"{\"a\":\n  \"never", "a string is never closed", 2, 3},
      {"{\"a\": [1, 2", "expected \",\" or \"]\"; found the end of the text", 1, 12},
      {"\xEF\xBB\xBF{x}", "expected a key in double quotes; found \"x\"", 1, 2},
  };
  for (const ErrorCase& c : cases) {
    const FromJsonResult r = FromJson(c.json);
    ASSERT_TRUE(r.err) << c.json << " gave\n" << r.text;
    EXPECT_EQ(r.err->message, placed(c.line, c.column, c.message)) << c.json;
    EXPECT_EQ(r.err->line, c.line);
    EXPECT_EQ(r.err->column, c.column);
  }
}

// Random documents of the shapes FromJson takes, with the values that are hard to carry.
class DocumentMaker {
 public:
  // The seed fixes the engine's sequence, so a failing document comes up again on the next run.
  // The standard leaves the algorithm of the distributions open, so another standard library may
  // make other documents from the same seed.
  explicit DocumentMaker(std::uint32_t seed) : random_(seed) {}

  // Starts with an object, not with value(), because FromJson takes nothing else at the top level.
  Json document() { return object(0); }

 private:
  std::size_t below(std::size_t n) {
    // Gives 0 to n - 1. n must be at least 1: with 0 the upper bound would wrap to the largest
    // std::size_t.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  std::string text() {
    // Pieces chosen to need escapes, or to look like syntax once joined. A code point 0 is left
    // out because FromJson rejects it, and the pieces are valid UTF-8, which dump() requires.
    static constexpr std::string_view kPieces[] = {
        "a", "é",  "😀",  " ",  "\"",   "\\",     "${",     "}",    "{",
        "$", "\n", "\r", "\t", "\x01", "\x1f",   "EOF",    "X",    "\\n",
        "#", "//", "/*", "=",  "[",    "\u2028", "\u00a0", "\x7f", "true"};
    std::string s;
    for (std::size_t n = below(7); n > 0; --n)
      s += kPieces[below(std::size(kPieces))];
    // A "${" left open is carried by a heredoc, which ends with a newline: end it so, or close it.
    std::size_t depth = 0;
    // Scans the joined bytes, not the pieces, since "$" followed by "{" also opens an
    // interpolation. depth counts the braces open inside one; outside, a lone brace means nothing.
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (depth == 0 && s.compare(i, 2, "${") == 0) {
        depth = 1;
        // Steps over the "{" of "${", which the next round would otherwise count a second time.
        ++i;
      } else if (depth > 0 && s[i] == '{') {
        ++depth;
      } else if (depth > 0 && s[i] == '}') {
        --depth;
      }
    }
    // For "${a{" the scan ends with depth 2, so the string becomes either "${a{}}", closed, or
    // "${a{" and a newline, still open but in a form FromJson accepts.
    if (depth > 0) s += below(2) ? std::string("\n") : std::string(depth, '}');
    return s;
  }

  std::string key() {
    static constexpr std::string_view kKeys[] = {"a",    "b",    "port", "é",    "_x-y.z",
                                                 "true", "null", "1x",   "-a",   ".a",
                                                 "",     "a b",  "EOF",  "日本", "\u0663"};
    // Two keys in three come from the list, the rest from text(), so a key may also hold newlines,
    // quotes or interpolations.
    return below(3) ? std::string(kKeys[below(std::size(kKeys))]) : text();
  }

  Json scalar() {
    switch (below(5)) {
      case 0: {
        constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
        // The lowest value is -kMax, not the minimum of the type: -9223372036854775808 is one of
        // the integers FromJson rejects.
        constexpr std::int64_t kInts[] = {0, 1, -1, 8, 493, kMax, -kMax, kMax - 1};
        // The draws are 32 bits wide, so widening them first keeps the difference exact, between
        // -4294967295 and 4294967295.
        return below(2) ? Json(kInts[below(std::size(kInts))])
                        : Json(std::int64_t(random_()) - std::int64_t(random_()));
      }
      case 1: {
        constexpr double kFloats[] = {0.0,
                                      -0.0,
                                      2.0,
                                      -1.5,
                                      1e300,
                                      -1e-300,
                                      5e-324,
                                      1e21,
                                      0.1,
                                      1e-8,
                                      1e-7,
                                      123456.789,
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::min(),
                                      1e22,
                                      100.0};
        if (below(2)) return Json(kFloats[below(std::size(kFloats))]);
        double d = 0;
        do {
          // Builds a double from 64 random bits, which reaches all exponents, subnormals included.
          // The first half is widened before the shift, as the engine's result type may have only
          // 32 bits.
          d = std::bit_cast<double>(std::uint64_t(random_()) << 32 | random_());
        } while (!std::isfinite(d));
        return Json(d);
      }
      case 2:
        return Json(text());
      case 3:
        return Json(below(2) == 0);
      default:
        return Json(nullptr);
    }
  }

  Json scalars() {
    Json a = Json::array();
    // Zero to three scalars. A single one is fine here, unlike an array of one object or one
    // array, which FromJson rejects.
    for (std::size_t n = below(4); n > 0; --n)
      a.push_back(scalar());
    return a;
  }

  Json object(std::size_t depth) {
    Json o = Json::object();
    for (std::size_t n = below(depth == 0 ? 6 : 4); n > 0; --n) {
      const std::string k = key();
      // A key drawn twice is skipped, so an object may have fewer members than n. Assigning again
      // would replace the earlier value.
      if (!o.contains(k)) o[k] = value(depth + 1);
    }
    return o;
  }

  // A member's value: any JSON that FromJson takes there.
  Json value(std::size_t depth) {
    // Bounds the recursion. object(d) asks for value(d + 1), and from depth 4 only the first two
    // kinds are left, a scalar or a list of scalars. Objects therefore nest at most four deep,
    // counting the top one.
    const std::size_t kinds = depth < 4 ? 5 : 2;
    switch (below(kinds)) {
      case 0:
        return scalar();
      case 1:
        return scalars();
      case 2:
        return object(depth);
      // Takes kinds 3 and 4, so two draws in five above the depth limit give an array of this
      // sort.
      default: {
        // Two elements or more, of any kind an element may be.
        Json a = Json::array();
        // Two to four elements, because an array of one object or one array would be rejected.
        for (std::size_t n = 2 + below(3); n > 0; --n) {
          const std::size_t k = below(3);
          // An element that is itself an array comes from scalars(), since FromJson refuses arrays
          // and objects inside such an inner list.
          a.push_back(k == 0 ? scalar() : k == 1 ? scalars() : object(depth));
        }
        return a;
      }
    }
  }

  // Shared by all the methods. Adding, removing or moving a draw changes the documents that follow
  // from the same seed.
  std::mt19937 random_;
};

TEST(FromJson, RandomDocumentsComeBackTheSame) {
  DocumentMaker maker(20240611);
  for (int i = 0; i < 3000; ++i) {
    const Json doc = maker.document();
    const std::string source = doc.dump(i % 3 == 0 ? 2 : -1, ' ', i % 2 == 0);
    const FromJsonResult r = FromJson(source);
    ASSERT_FALSE(r.err) << r.err->message << "\n" << source;
    const Json back = Json::parse(backToJson(r.text), nullptr, false);
    // Must come before the check below, which dumps back and needs it to be a real document.
    ASSERT_TRUE(sameJson(back, doc)) << source << "\n" << r.text << "\n" << back.dump();
    // A second trip must give the same text, although the JSON is now compact and unescaped: the
    // text depends on the document and not on its layout.
    ASSERT_EQ(FromJson(back.dump()).text, r.text);
  }
}

// The byte of text that a line and a column (in code points, from 1) name.
std::size_t byteAt(std::string_view text, std::int64_t line, std::int64_t column) {
  std::size_t at = 0;
  // Moves to the byte after each newline passed. The text must have that many lines, as find()
  // would otherwise give npos, and npos + 1 is 0.
  for (std::int64_t l = 1; l < line; ++l)
    at = text.find('\n', at) + 1;
  for (std::int64_t c = 1; c < column; ++c) {
    ++at;
    // Bytes of the form 10xxxxxx continue a code point, so they belong to the column just stepped
    // over. On a line that begins with "é", column 2 is byte 2 of that line.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
      ++at;
  }
  return at;
}

// Puts a member "bad" in a random object of doc (the top level or one nested), its value a
// placeholder string that the caller replaces.
void plantBad(Json& doc, std::mt19937& random) {
  Json* target = &doc;
  for (Json* j = &doc;;) {
    // The objects directly below j, as members or as array elements. The pointers stay valid
    // because doc is not changed until the walk is over.
    std::vector<Json*> inner;
    for (auto& member : j->items()) {
      if (member.value().is_object()) inner.push_back(&member.value());
      if (member.value().is_array()) {
        // One level of array is enough: in a DocumentMaker document an array within an array holds
        // only scalars.
        for (auto& e : member.value()) {
          if (e.is_object()) inner.push_back(&e);
        }
      }
    }
    // Stops where no object lies deeper, and otherwise one time in three. Since each round goes
    // down a level, the walk ends.
    if (inner.empty() || random() % 3 == 0) {
      target = j;
      break;
    }
    j = inner[random() % inner.size()];
  }
  (*target)["bad"] = "@bad@";
}

TEST(FromJson, RandomDocumentsWithOneFlawAreRejectedAtIt) {
  // Each makes the member "bad" (or, for the last, the member after it) something tuk cannot
  // give back the same.
  constexpr std::string_view kFlaws[] = {R"([{"x": 1}])",
                                         R"([[1]])",
                                         R"([[1, [2]], 3])",
                                         R"([1, [{"a": 1}]])",
                                         "9223372036854775808",
                                         "-9223372036854775808",
                                         "1e400",
                                         R"("a\u0000")",
                                         R"("${open")",
                                         R"(1, "bad": 2)"};
  DocumentMaker maker(7);
  std::mt19937 random(11);
  for (int i = 0; i < 1000; ++i) {
    Json doc = maker.document();
    plantBad(doc, random);
    std::string source = doc.dump(i % 2 == 0 ? 1 : -1);
    // Takes the ten flaws in turn, so 1000 rounds try each of them 100 times.
    const std::string_view flaw = kFlaws[i % std::size(kFlaws)];
    // No text or key the maker draws from contains "@", so the first match is the planted
    // placeholder.
    const std::size_t start = source.find("\"@bad@\"");
    // Seven bytes are the placeholder with its quotes, so the flaw goes in as raw JSON. The last
    // flaw closes the first member with 1 and adds a second "bad" after it.
    source.replace(start, 7, flaw);
    const FromJsonResult r = FromJson(source);
    ASSERT_TRUE(r.err) << source << " gave\n" << r.text;
    const std::string& m = r.err->message;
    const std::string place = placed(r.err->line, r.err->column, "$");
    EXPECT_TRUE(m.starts_with(place)) << m;
    // Most flaws are reported on a path through the member "bad". The repeated key is reported on
    // the object that holds it, so its name stands only in the reason.
    EXPECT_TRUE(m.find(".bad") != std::string::npos ||
                m.find("key \"bad\" given twice") != std::string::npos)
        << m;
    // The place is in the flaw, or at the second "bad" key before it.
    const std::size_t at = byteAt(source, r.err->line, r.err->column);
    // Ties the reported column to real bytes of the source. For the last flaw the second key
    // begins at start + 3, which is inside the flaw.
    EXPECT_LT(at, start + flaw.size()) << m << "\n" << source;
    EXPECT_GE(at + 6, start) << m << "\n" << source;
  }
}

// Each a change of one byte, which may break the JSON or only change what it holds.
TEST(FromJson, DamagedDocumentsAreJudgedAsAStrictReaderDoes) {
  DocumentMaker maker(3);
  std::mt19937 random(5);
  static constexpr char kByteList[] = "{}[]\",:\\0123456789-+.eEtrufalsn \n\t\x00\x01\xff\xc3\xa9";
  // Built with a length because the list holds a zero byte, at which a string_view made from the
  // pointer alone would stop. The - 1 drops the terminator.
  const std::string_view kBytes(kByteList, sizeof kByteList - 1);
  for (int i = 0; i < 3000; ++i) {
    std::string source = maker.document().dump();
    // May equal the size: an insertion then appends, while the other two changes leave the source
    // as it was.
    const std::size_t at = random() % (source.size() + 1);
    const char byte = kBytes[random() % kBytes.size()];
    switch (random() % 3) {
      case 0:
        source.insert(at, 1, byte);
        break;
      case 1:
        if (at < source.size()) source[at] = byte;
        break;
      default:
        if (at < source.size()) source.erase(at, 1);
    }
    const FromJsonResult r = FromJson(source);
    // The yardstick: nlohmann's parser, told not to throw, gives a discarded value for text that
    // is not JSON.
    const Json strict = Json::parse(source, nullptr, false);
    // What FromJson accepts must be valid JSON and must come back as the document the strict
    // parser sees. Damage that only changes a value passes this way.
    if (!r.err) {
      ASSERT_FALSE(strict.is_discarded()) << source << " gave\n" << r.text;
      const Json back = Json::parse(backToJson(r.text), nullptr, false);
      ASSERT_TRUE(sameJson(back, strict)) << source << "\n" << r.text;
      continue;
    }
    ASSERT_GE(r.err->line, 1) << r.err->message;
    const std::string place = placed(r.err->line, r.err->column, "");
    ASSERT_TRUE(r.err->message.starts_with(place)) << r.err->message;
    // A flaw of the mapping names a path; any other error is one a strict reader finds too.
    const bool mapping = r.err->message.compare(place.size(), 1, "$") == 0;
    // (A strict reader must stop at a code point 0; this one reads it as the end of the text.)
    if (!mapping && source.find('\0') == std::string::npos) {
      EXPECT_TRUE(strict.is_discarded()) << source << "\n" << r.err->message;
    }
  }
}

TEST(FromJson, DeepNestingNeedsNoDeepStack) {
  constexpr std::size_t kDepth = 100000;
  // A failed ASSERT inside the lambda leaves only the lambda, which is enough here as nothing
  // follows it in the test.
  onASmallStack([&] {
    const std::string objects = repeat("{\"a\":", kDepth) + "{}" + repeat("}", kDepth);
    const FromJsonResult r = FromJson(objects);
    ASSERT_FALSE(r.err) << r.err->message;
    // Compares strings, not Json values: sameJson calls itself once per level, which 100000 levels
    // on a small stack would not allow. The source is written compactly to match what ToJson
    // gives.
    EXPECT_EQ(backToJson(r.text), objects);

    // Blocks that repeat a key, nested in each other.
    const std::string chains = repeat("{\"a\":[", kDepth / 2) + "{}" + repeat(",1]}", kDepth / 2);
    // Each of the kDepth / 2 rounds opens an object and an array, so the nesting is again about
    // kDepth. The trailing 1 gives each array a second element, without which it would be rejected
    // as an array of one object.
    const FromJsonResult c = FromJson(chains);
    ASSERT_FALSE(c.err) << c.err->message;
    EXPECT_EQ(backToJson(c.text), chains);

    const std::string twice = repeat("{\"a\":", kDepth) + "{\"x\":1,\"x\":2}" + repeat("}", kDepth);
    const FromJsonResult d = FromJson(twice);
    ASSERT_TRUE(d.err);
    std::string path = "$";
    // The path has kDepth members, and the message keeps the first 16 and the last 16 with "..."
    // between them, so it stays short at any depth.
    path += repeat(".a", 16);
    path += "...";
    path += repeat(".a", 16);
    path += ": key \"x\" given twice";
    // Each {"a": takes 5 columns, so the innermost object opens at column 500001. Seven more
    // characters, {"x":1, in full, put the second "x" at 500008.
    EXPECT_EQ(d.err->message, placed(1, 5 * kDepth + 8, path));

    std::string arrays = "{\"a\":";
    arrays += repeat("[", kDepth);
    arrays += repeat("]", kDepth);
    arrays += "}";
    const FromJsonResult e = FromJson(arrays);
    ASSERT_TRUE(e.err);
    // The outermost array is the one reported, at column 6, just after the five characters of
    // {"a":, though the arrays inside it have the same flaw.
    EXPECT_EQ(e.err->message,
              "Line 1, column 6: $.a: an array of one array would come back as the inner array "
              "alone");
  });
}

}  // namespace
}  // namespace tuk
