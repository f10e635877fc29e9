#pragma once

#include <mutex>

#include "tuk/object.hpp"

namespace tuk {

// The root of the latest parse. Cleared at the start of every Parse and written by the grammar's
// actions for the whole text; it owns nothing and may refer to a tree already freed.
extern Object* tukResult;

// Serialises the callers of Parse; held for a whole parse, and guards tukResult.
extern std::mutex tukLock;

}  // namespace tuk
