#pragma once

#include <optional>

#include "import/json_reader.hpp"
#include "tuk/arena.hpp"
#include "tuk/from_json.hpp"
#include "tuk/object.hpp"

namespace tuk::json {

struct TreeResult {
  Object* root = nullptr;
  std::optional<Problem> err;
};

// The tuk tree that doc stands for, as FromJson maps it (see tuk/from_json.hpp), shaped as a
// parse makes it: an object with no entries holds nothing, an empty list an empty list, the
// nodes of a key given more than once are chained behind the first, which alone is an entry of
// its body. Its nodes and lists live in arena, its keys and texts are views of doc. What tuk
// cannot hold gives err instead, its message starting with the value's path, at the value (at
// the key for a key's own problem). Built in one pass over doc with an explicit stack. Given a
// shape, the members it knows are mapped as it says (see FromJsonShape).
TreeResult BuildTree(const Document& doc, Arena& arena, const FromJsonShape* shape = nullptr);

}  // namespace tuk::json
