#pragma once

#include "runner/check.hpp"

namespace tuk::checks {

// Lexes each fixture and compares its token codes, the final 0 included, with those expected.
void TestLex(runner::T& t);

// Parses each fixture and compares whether an error came back with what is expected.
void TestParse(runner::T& t);

}  // namespace tuk::checks
