#pragma once

#include <optional>
#include <string>

#include "tuk/object.hpp"

namespace tuk {

// The seconds that a duration node gives, read as Decode reads a duration (a number of seconds,
// or a text such as "1m30s"), below zero too; or, when it gives none, the decoder's words for
// why ("\"5 parsecs\" is not a duration: ...").
struct DurationSeconds {
  std::optional<double> seconds;
  std::string why;
};
DurationSeconds SecondsOf(const Object& node);

}  // namespace tuk
