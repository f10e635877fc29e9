#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "text/float_format.hpp"
#include "tuk/lexer.hpp"

namespace tuk {
namespace {

std::string positional(double v) {
  std::string out;
  AppendPositional(out, v);
  return out;
}

TEST(FloatFormat, PositionalForms) {
  const std::pair<double, std::string_view> cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {-1.5, "-1.5"},
      {100.0, "100.0"},
      {1e6, "1000000.0"},
      {123.4568, "123.4568"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.5e-7, "0.00000015"},
      {1e21, "1000000000000000000000.0"},
      {std::numeric_limits<double>::infinity(), "+Inf"},
  };
  for (const auto& [v, text] : cases)
    EXPECT_EQ(positional(v), text);
  EXPECT_EQ(positional(1e300), std::string("1") + std::string(300, '0') + ".0");
  EXPECT_EQ(positional(5e-324), std::string("0.") + std::string(323, '0') + "5");
}

// The lexer reads the digits back as a FLOAT token of the same double; a sign is a MINUS of its
// own, so a negative value is the minus and the digits of its magnitude.
TEST(FloatFormat, PositionalDigitsReadBackAsTheSameDouble) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(random());
    if (!std::isfinite(v)) continue;
    const std::string text = positional(v);
    ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    ASSERT_EQ(text.front() == '-', std::signbit(v)) << text;
    const std::string digits = text.substr(std::signbit(v) ? 1 : 0);
    tukLex l(digits);
    tukSymType token;
    ASSERT_EQ(l.Lex(&token), FLOAT) << text;
    EXPECT_EQ(token.f, std::fabs(v)) << text;
    EXPECT_EQ(l.Lex(&token), 0) << text;
  }
}

}  // namespace
}  // namespace tuk
