/*
 * Checks that KeyText compares, converts and streams like a std::string_view over the caller's own
 * bytes, and that it refuses a text whose length does not fit in 32 bits.
 */
#include "tuk/key_text.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tuk {
namespace {

TEST(KeyText, ActsAsAStringView) {
  const std::string owned = "port";
  const KeyText key = owned;
  EXPECT_EQ(key, "port");
  EXPECT_EQ(key, std::string_view("port"));
  EXPECT_EQ(key, owned);
  EXPECT_EQ(key, KeyText("port"));
  EXPECT_TRUE("port" == key);
  EXPECT_FALSE(key == "Port");
  EXPECT_EQ(key.data(), owned.data());  // a view, not a copy
  EXPECT_EQ(std::string(key) + "s", "ports");
  std::ostringstream out;
  out << key;
  EXPECT_EQ(out.str(), "port");
  EXPECT_TRUE(KeyText().empty());
}

TEST(KeyText, RefusesTextsOf4GiBAndMore) {
  const char byte = 'k';
  // Never read: only the length is looked at.
  const std::string_view huge(&byte, std::size_t{1} << 32);
  EXPECT_THROW(KeyText{huge}, std::length_error);
  // One byte less gives 4294967295, the largest 32-bit length, which must still be accepted.
  EXPECT_NO_THROW(KeyText(huge.substr(0, (std::size_t{1} << 32) - 1)));
}

}  // namespace
}  // namespace tuk
