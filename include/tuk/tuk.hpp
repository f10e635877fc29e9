#pragma once

// What an application of the tuk library uses: parsing a text or a file, the tree and its checked
// reads, the writers of tuk text and JSON, the debug forms of texts and floats, and the version.
//
// The lexer (tuk/lexer.hpp) and its vocabulary (tuk/tokens.hpp) are left out, for the tools that
// drive the lexer to include themselves: their upper-case token names (NUMBER, STRING, BOOL...)
// would clash with the macros of a generated parser in the same program. Nothing included here
// includes them. The Arena (tuk/arena.hpp) comes in with parse.hpp, as a Root holds its tree's.
#include "tuk/checked.hpp"
#include "tuk/document.hpp"
#include "tuk/error.hpp"
#include "tuk/format.hpp"
#include "tuk/from_json.hpp"
#include "tuk/json.hpp"
#include "tuk/key_text.hpp"
#include "tuk/literal.hpp"
#include "tuk/lossless.hpp"
#include "tuk/object.hpp"
#include "tuk/parse.hpp"
#include "tuk/parse_file.hpp"
#include "tuk/position.hpp"
#include "tuk/print.hpp"
#include "tuk/value_type.hpp"
#include "tuk/version.hpp"
#include "tuk/warnings.hpp"
