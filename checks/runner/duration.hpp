#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tuk::runner {

// Reads a duration written as a sequence of decimal numbers, each with an optional fraction and
// a unit: "300ms", "1.5h", "1m30s". Units: ns, us (or µs), ms, s, m, h. A leading sign applies to
// the whole; "0" alone needs no unit. Nothing for a malformed text or one beyond the range.
std::optional<std::chrono::nanoseconds> parseDuration(std::string_view text);

// Writes a duration in the same style: from one second up in hours, minutes and seconds, the
// larger units only when needed ("1h0m0s", "1m30s", "2s", "1.5s"); below one second in one
// smaller unit ("500ms", "1.5µs", "3ns"); zero as "0s".
std::string formatDuration(std::chrono::nanoseconds d);

}  // namespace tuk::runner
