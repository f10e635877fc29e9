// Parses any bytes and checks what a parse promises: exactly one of a tree and an error, an error
// whose text begins with the position it carries, and a tree whose canonical text parses back to
// the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tuk/parse.hpp"
#include "tuk/print.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

bool startsWithPosition(const tuk::Error& err) {
  if (err.line == 0 && err.column == 0 && err.message == "out of memory") return true;
  const std::string prefix =
      "Line " + std::to_string(err.line) + ", column " + std::to_string(err.column) + ": ";
  return err.message.starts_with(prefix);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tuk::ParseResult parsed = tuk::Parse(text);
  require(bool(parsed.root) != bool(parsed.err));
  if (parsed.err) {
    require(startsWithPosition(*parsed.err));
    return 0;
  }

  const tuk::ParseResult again = tuk::Parse(tuk::Print(*parsed.root));
  require(again.root && again.root->GoString() == parsed.root->GoString());
  return 0;
}
