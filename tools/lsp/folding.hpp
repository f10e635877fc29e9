#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lsp/byte_range.hpp"

namespace tuk::lsp {

// A part of a document that an editor can fold away.
struct Fold {
  ByteRange range;   // from the first byte of its opening token to the last of its closing one
  std::string kind;  // "comment" for comments, "" for the rest
};

// The bodies, lists, heredocs and block comments that go over more than one line, and the runs
// of two or more line comments that stand each alone on consecutive lines, in the order of their
// starts. It needs the tokens alone, not a text that parses, so that the folds stay while a text
// is being edited: a brace or bracket without its partner folds nothing, and a "}" closes the
// lists left open inside its body. Empty when the text does not lex; a text whose token stream a
// code point 0 ends is folded up to there. Lines end as the protocol ends them: at "\n", "\r\n"
// or a lone "\r".
std::vector<Fold> foldingRanges(std::string_view text);

}  // namespace tuk::lsp
