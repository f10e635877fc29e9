#pragma once

// <regex>, without the false maybe-uninitialized warning that g++ 12 gives at -O2 about the
// std::function members of its own regex automaton: a warning about library code, not ours.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
