#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "clock.hpp"
#include "input.hpp"
#include "memory.hpp"
#include "parser.hpp"

namespace bench {

// The parse that a cold run times: a new Doc, and one parse into it. Never inlined, so that a
// profiler can count what runs in it alone: bench/instructions.sh has callgrind collect only
// inside this function (--toggle-collect, by its name).
template <Parser P>
[[gnu::noinline]] std::string ParseOnce(std::optional<typename P::Doc>& doc, const Input& in) {
  doc.emplace();
  return P::Parse(*doc, in);
}

// A first parse in a fresh process: reads the file, parses it once, then frees the tree, and
// prints one JSON line with the parse time, the peak memory that the parse added to what the
// process held before it, and the time to free the tree (times in nanoseconds, of this thread's
// processor time and of the wall clock, less the cost of reading the clocks, clock_ns). The
// leaves are counted and checked against fleet.leaves between the parse and the free, outside
// both times. Returns the exit status.
template <Parser P>
int RunCold(const std::string& file) {
  const Input in = Input::Read(file);
  const Stamp clock = EmptyInterval(21);

  ResetPeakResident();
  const std::int64_t before = PeakResident();
  std::optional<typename P::Doc> doc;
  const auto t0 = Stamp::Now();
  const std::string err = ParseOnce<P>(doc, in);
  const auto t1 = Stamp::Now();
  const std::int64_t peak = PeakResident();
  if (!err.empty()) {
    std::fprintf(stderr, "parse_bench: %s: %s: %s\n", P::kName, file.c_str(), err.c_str());
    return 1;
  }
  const std::optional<std::uint64_t> leaves = P::Leaves(*doc);
  const std::string wrong = CheckLeaves<P>(*doc, file);
  const auto t2 = Stamp::Now();
  doc.reset();
  const auto t3 = Stamp::Now();
  if (!wrong.empty()) {
    std::fprintf(stderr, "parse_bench: %s: %s: %s\n", P::kName, file.c_str(), wrong.c_str());
    return 1;
  }
  const Stamp parse = Less(t1 - t0, clock);
  const Stamp freeing = Less(t3 - t2, clock);
  std::printf(
      "{\"mode\": \"cold\", \"lib\": \"%s\", \"file\": \"%s\", \"bytes\": %zu, "
      "\"parse_ns\": %lld, \"parse_wall_ns\": %lld, \"free_ns\": %lld, \"free_wall_ns\": %lld, "
      "\"clock_ns\": %lld, \"peak_bytes\": %lld, \"leaves\": %s}\n",
      P::kName, file.c_str(), in.size, static_cast<long long>(parse.cpu_ns),
      static_cast<long long>(parse.wall_ns), static_cast<long long>(freeing.cpu_ns),
      static_cast<long long>(freeing.wall_ns), static_cast<long long>(clock.cpu_ns),
      static_cast<long long>(peak - before), leaves ? std::to_string(*leaves).c_str() : "null");
  return 0;
}

}  // namespace bench
