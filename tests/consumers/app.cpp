// A program that uses tuk as any application would: parse a text, read a typed value. It also
// has the token macros of a generated parser of its own, which tuk's names must not meet.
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

#include <cstdio>

int main() {
  const tuk::ParseResult parsed = tuk::Parse("service \"web\" { port = 8080 }");
  if (parsed.err) return 1;
  const tuk::Object* web = parsed.root->Get("service")->Get("web");
  const tuk::Checked<std::int64_t> port = web->Get("port")->AsInt();
  if (!port) return 1;
  std::printf("tuk %s: web listens on %lld\n", TUK_VERSION_STRING, static_cast<long long>(*port));
  return 0;
}
