// Feeds arbitrary bytes to the lexer and to Parse, and checks what every parsed tree promises:
// the canonical text parses back to the same tree, and the writers finish on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tuk/tuk.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  tuk::tukLex lexer(text);
  tuk::tukSymType value;
  for (std::size_t n = 0; lexer.Lex(&value) != 0; ++n) {
    if (n > size) std::abort();  // every token consumes at least one byte
  }

  const tuk::ParseResult parsed = tuk::Parse(text);
  if (bool(parsed.root) == bool(parsed.err)) std::abort();
  if (parsed.err) return 0;

  const std::string tree = parsed.root->GoString();
  (void)tuk::ToJson(*parsed.root);
  const tuk::ParseResult again = tuk::Parse(tuk::Print(*parsed.root));
  if (again.err || again.root->GoString() != tree) std::abort();
  return 0;
}
