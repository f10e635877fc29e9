// The token codes of a generated parser, as macros that an application may well have defined
// before it includes tuk. The umbrella header must not declare anything by these names.
#define BOOL 258
#define FLOAT 259
#define NUMBER 260
#define COMMA 261
#define COMMAEND 262
#define IDENTIFIER 263
#define EQUAL 264
#define NEWLINE 265
#define STRING 266
#define MINUS 267
#define LEFTBRACE 268
#define RIGHTBRACE 269
#define LEFTBRACKET 270
#define RIGHTBRACKET 271
#define PERIOD 272
#define EPLUS 273
#define EMINUS 274
#define NULL_ 275

#include <tuk/tuk.hpp>

#include <gtest/gtest.h>

namespace {

// The application's own codes are as it defined them.
static_assert(NUMBER == 260 && NULL_ == 275);

TEST(UmbrellaHeader, ServesAnApplicationBesideTokenMacros) {
  const tuk::ParseResult parsed = tuk::Parse("service \"web\" { port = 8080\n name = \"w\" }");
  ASSERT_FALSE(parsed.err);
  const tuk::Object* web = parsed.root->Get("service")->Get("web");
  ASSERT_TRUE(web);
  EXPECT_EQ(web->Get("port")->AsInt().value_or(0), 8080);
  EXPECT_EQ(web->Get("name")->AsString().value_or(""), "w");
  EXPECT_EQ(tuk::ToJson(*parsed.root), R"({"service":{"web":{"port":8080,"name":"w"}}})");
  EXPECT_STRNE(TUK_VERSION_STRING, "");
}

}  // namespace
