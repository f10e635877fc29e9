// Runs the direct parser and the table engine on any bytes and holds them to each other: the
// direct parser takes exactly the texts that the tables accept, building the same tree (keys,
// kinds, values bit for bit, positions, chains), and Parse, which tries the direct parser first,
// gives the tables' result, error message, position and notes included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parse/direct_parser.hpp"
#include "parse/table_parse.hpp"
#include "parse/tree_builder.hpp"
#include "same_tree.hpp"
#include "tuk/arena.hpp"
#include "tuk/lexer.hpp"
#include "tuk/parse.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

bool sameError(const tuk::Error& a, const tuk::Error& b) {
  if (a.message != b.message || a.line != b.line || a.column != b.column ||
      a.at.line != b.at.line || a.at.column != b.at.column || a.at.length != b.at.length ||
      a.notes.size() != b.notes.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.notes.size(); ++i) {
    const tuk::Error::Note& x = a.notes[i];
    const tuk::Error::Note& y = b.notes[i];
    if (x.message != y.message || x.line != y.line || x.column != y.column || x.help != y.help)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tuk::ParseResult tables = tuk::ParseWithTables(text);
  // Running out of memory is not a parse's answer to compare.
  if (tables.err && tables.err->message == "out of memory") return 0;

  tuk::Arena arena;
  tuk::tukLex lex(text, &arena);
  tuk::TreeBuilder build(arena, text);
  const tuk::Object* direct = tuk::directParse(lex, build);
  const bool taken = direct && !lex.err;
  require(taken == !tables.err);
  if (taken) require(tuk::test::sameTree(direct, tables.root.get()));

  const tuk::ParseResult parsed = tuk::Parse(text);
  require(bool(parsed.err) == bool(tables.err));
  if (parsed.err) {
    require(sameError(*parsed.err, *tables.err));
    // The place to fix is known wherever the error has a place, and never after it: at most the
    // code point after it, which the lexer stands before when it cannot start a token there.
    const tuk::Error& e = *parsed.err;
    if (e.line > 0) {
      require(e.at.line > 0 && e.at.length >= 0);
      require(e.at.line < e.line || (e.at.line == e.line && e.at.column <= e.column + 1));
    }
  } else {
    require(tuk::test::sameTree(parsed.root.get(), tables.root.get()));
  }
  return 0;
}
