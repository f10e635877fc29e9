#pragma once

#include <string_view>

#include "decode/decimal.hpp"
#include "tuk/checked.hpp"

namespace tuk {

// The seconds that a duration text gives, exactly: numbers, each with a unit, summed ("1m30s",
// "1.5h", "2h45m10s", "250ms"), after an optional '-' or '+'. A number is digits with an
// optional fraction (".5" and "5." too), of at most 19 significant digits; the units are ns, us
// (or µs), ms, s, m, h and d. No spaces. The error says what is wrong, to follow "is not a
// duration: ".
Checked<Decimal> ParseDurationText(std::string_view text);

}  // namespace tuk
