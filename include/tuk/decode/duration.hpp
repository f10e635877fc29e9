#pragma once

#include <chrono>
#include <type_traits>

#include "tuk/decode/decoder.hpp"

namespace tuk {

// A duration, from a number of seconds (timeout = 2.5) or a text of numbers with units
// (timeout = "1m30s"; "250ms", "1.5h", "2h45m10s"; the units are ns, us or µs, ms, s, m, h and
// d, and a leading '-' or '+' is allowed). The value is read exactly: into an integer Rep it
// must be a whole number of the duration's units ("1.5ms" is not a whole number of
// milliseconds) and in Rep's range; into a floating Rep, in its range. A duration below zero is
// refused, as a timeout or an interval of -5s is almost always a slip, unless the field says it
// takes one: TUK_FIELDS(Clock, (skew, tuk::negative_allowed)).
template <class Rep, class Period>
requires std::is_arithmetic_v<Rep> &&
    (!std::is_same_v<Rep, bool>)struct Decoder<std::chrono::duration<Rep, Period>> {
  static void decode(const Object& node, std::chrono::duration<Rep, Period>& out,
                     DecodeContext& ctx) {
    decoding::DurationCount count;
    if (!decoding::ReadDuration(node, Period::num, Period::den, NumberKind::of<Rep>(), count, ctx))
      return;
    if constexpr (std::is_floating_point_v<Rep>) {
      out = std::chrono::duration<Rep, Period>(Rep(count.value));
    } else {
      out = std::chrono::duration<Rep, Period>(Rep(count.whole));
    }
  }
};

}  // namespace tuk
