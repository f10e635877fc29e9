#pragma once

#include "parse/tree_builder.hpp"
#include "tuk/lexer.hpp"
#include "tuk/object.hpp"

namespace tuk {

// Parses lex's tokens with code written for the grammar's few shapes, building through build the
// tree that the grammar's actions build, and returns its root. Any text that it does not take
// gives null: a token where the grammar has no place for it, an error of the lexer, a number
// beyond the double range. Such a text goes to the table engine, which gives the error with its
// notes, or the tree if the text is one this parser leaves to it; the tables stay the judge of
// what the language is. No recursion: open bodies are kept on a stack of their own.
Object* directParse(tukLex& lex, TreeBuilder& build);

}  // namespace tuk
