// Formats any bytes and checks what Format promises: a text that does not parse gives Parse's
// error; one that parses (and holds no code point 0) is formatted, to a text that parses to the
// same tree, keeps every comment in order, ends with one newline and formats to itself. Also checks
// that the pieces of any bytes join back into them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fmt/comment.hpp"
#include "tuk/fmt.hpp"
#include "tuk/lossless.hpp"
#include "tuk/parse.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

// Whether the pieces join into text, each starting where the one before ends.
bool joins(std::string_view text, const tuk::Pieces& cut) {
  std::size_t at = 0;
  for (const tuk::Piece& p : cut.pieces) {
    if (p.begin != at || p.end <= p.begin) return false;
    at = p.end;
  }
  return at == text.size() && (!cut.err || cut.pieces.back().kind == tuk::PieceKind::Unread);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tuk::Pieces cut = tuk::cutPieces(text);
  require(joins(text, cut));

  const tuk::FormatResult formatted = tuk::Format(text);
  const tuk::ParseResult parsed = tuk::Parse(text);
  if (parsed.err) {
    require(formatted.err && formatted.err->message == parsed.err->message);
    return 0;
  }
  if (text.find('\0') != std::string_view::npos) {
    require(formatted.err && formatted.err->line > 0);
    return 0;
  }
  require(!formatted.err);
  const std::string& out = formatted.text;
  require(out.empty() || (out.ends_with('\n') && !out.ends_with("\n\n")));
  const tuk::ParseResult again = tuk::Parse(out);
  require(again.root && again.root->GoString() == parsed.root->GoString());
  require(tuk::commentsOf(text) == tuk::commentsOf(out));
  const tuk::FormatResult twice = tuk::Format(out);
  require(!twice.err && twice.text == out);
  return 0;
}
