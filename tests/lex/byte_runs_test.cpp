#include "lex/byte_runs.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tuk::lex {
namespace {

using Skip = const unsigned char* (*)(const unsigned char*, const unsigned char*);

// The bytes that each run takes, said here without the byte table.
bool identifierByte(unsigned char b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' ||
         b == '-' || b == '.';
}
bool plainStringByte(unsigned char b) {
  return b >= 0x20 && b < 0x80 &&
         std::string_view("\"\\${}").find(char(b)) == std::string_view::npos;
}
bool lineCommentByte(unsigned char b) {
  return b != 0 && b < 0x80 && b != '\n';
}
bool blockCommentByte(unsigned char b) {
  return lineCommentByte(b) && b != '*' && b != '/';
}
bool unescapedByte(unsigned char b) {
  return b < 0x80 && b != '\\';
}
bool digitByte(unsigned char b) {
  return b >= '0' && b <= '9';
}
bool space(unsigned char b) {
  return b == ' ';
}

struct RunCase {
  const char* name;
  Skip skip;
  bool (*takes)(unsigned char);
};

const std::vector<RunCase>& runCases() {
  static const std::vector<RunCase> cases = {
      {"skipIdentifier", skipIdentifier, identifierByte},
      {"skipRun<kIdentifierPart>", skipRun<kIdentifierPart>, identifierByte},
      {"skipPlainString", skipPlainString, plainStringByte},
      {"skipLineComment", skipLineComment, lineCommentByte},
      {"skipBlockComment", skipBlockComment, blockCommentByte},
      {"skipUnescaped", skipUnescaped, unescapedByte},
      {"skipRun<kDigit>", skipRun<kDigit>, digitByte},
      {"skipSpaces", skipSpaces, space},
  };
  return cases;
}

// Texts made of runs that one kind takes, of every length around the widths that the runs are
// taken in (8 and 16 bytes), each ended by a byte that some run stops at.
std::vector<std::string> texts() {
  static const std::string kStops = std::string("\"\\${}*/\n\t\r _-.09azAZ`@[^~") +
                                    std::string("\x00\x01\x1f\x7f\x80\xbf\xc3\xff", 8);
  std::mt19937 random(11);
  std::vector<std::string> out;
  for (int t = 0; t < 400; ++t) {
    std::string text;
    while (text.size() < 90) {
      const unsigned char kind = random() % 4;
      const std::size_t length = random() % 40;
      for (std::size_t i = 0; i < length; ++i) {
        // Bytes that every run but the digits' and the spaces' takes, or digits, or spaces.
        static const std::string kLetters = "abcXYZ_-.09";
        text += kind == 0 ? ' ' : kind == 1 ? char('0' + random() % 10) : kLetters[random() % 11];
      }
      text += kStops[random() % kStops.size()];
    }
    out.push_back(text);
  }
  return out;
}

TEST(ByteRuns, EachRunEndsAtTheFirstByteItDoesNotTake) {
  for (const std::string& text : texts()) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    for (const RunCase& c : runCases()) {
      for (const auto* p = begin; p <= end; ++p) {
        const auto* want = p;
        while (want < end && c.takes(*want))
          ++want;
        ASSERT_EQ(c.skip(p, end) - begin, want - begin)
            << c.name << " from " << (p - begin) << " in " << testing::PrintToString(text);
      }
    }
  }
}

TEST(ByteRuns, SpacesAfterAByteEndWithinEightBytesOrNotAtAll) {
  for (const std::string& text : texts()) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    for (const auto* p = begin; p < end; ++p) {
      const unsigned char* want = nullptr;
      if (end - p > 8) {
        const auto* q = p + 1;
        while (q < p + 9 && *q == ' ')
          ++q;
        if (q < p + 9) want = q;
      }
      ASSERT_EQ(spacesAfter(p, end), want)
          << "from " << (p - begin) << " in " << testing::PrintToString(text);
    }
  }
}

}  // namespace
}  // namespace tuk::lex
