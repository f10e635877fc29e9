// A program that uses tuk as any application would: parse a text, read a typed value.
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
