#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "clock.hpp"
#include "input.hpp"
#include "parser.hpp"

namespace bench {

// Registers "warm/LIB/LABEL": repeated parses of one file in one process. Each iteration's time
// is the processor time of the parse alone (manual time; the wall clock's is the counter
// wall_ns); the tree is freed inside the loop right after, outside that time, and the mean
// processor time of a free is the counter free_ns (about 0 for a library whose Doc is reused,
// since nothing is freed then). Every interval is less the cost of reading the clocks (the
// counter clock_ns, measured once before the loop), which is a share of a parse of a few
// microseconds. The program keeps freed memory for reuse (KeepFreedMemory), so the loop runs on
// warm memory.
// The first run parses once untimed and checks the leaf count against fleet.leaves.
template <Parser P>
void RegisterWarm(const std::string& file, const std::string& label) {
  struct Shared {
    std::string file;
    std::optional<Input> in;             // read on the first run, so that only what runs is read
    std::string failure;                 // why the first parse was not right
    std::optional<typename P::Doc> doc;  // kept from parse to parse with kReuse
    Stamp clock;                         // the cost of timing an interval
  };
  auto shared = std::make_shared<Shared>();
  shared->file = file;
  const std::string name = std::string("warm/") + P::kName + "/" + label;
  benchmark::RegisterBenchmark(
      name.c_str(),
      [shared](benchmark::State& state) {
        if (!shared->in) {
          shared->in = Input::Read(shared->file);
          typename P::Doc first;
          typename P::Doc& doc = P::kReuse ? shared->doc.emplace() : first;
          shared->failure = P::Parse(doc, *shared->in);
          if (shared->failure.empty()) shared->failure = CheckLeaves<P>(doc, shared->file);
          shared->clock = EmptyInterval(1001);
        }
        if (!shared->failure.empty()) {
          state.SkipWithError(shared->failure.c_str());
          return;
        }
        const Input& in = *shared->in;
        const Stamp clock = shared->clock;
        Stamp parsing, freeing;
        std::optional<typename P::Doc>& doc = shared->doc;
        for (auto _ : state) {
          const auto t0 = Stamp::Now();
          if constexpr (!P::kReuse) doc.emplace();
          const std::string err = P::Parse(*doc, in);
          const auto t1 = Stamp::Now();
          if constexpr (!P::kReuse) doc.reset();
          const auto t2 = Stamp::Now();
          if (!err.empty()) {
            state.SkipWithError(err.c_str());
            break;
          }
          const Stamp parse = Less(t1 - t0, clock);
          state.SetIterationTime(static_cast<double>(parse.cpu_ns) * 1e-9);
          parsing += parse;
          freeing += Less(t2 - t1, clock);
        }
        const auto iterations = std::max<benchmark::IterationCount>(state.iterations(), 1);
        state.SetBytesProcessed(static_cast<std::int64_t>(iterations * in.size));
        state.counters["bytes"] = static_cast<double>(in.size);
        const auto mean = [&](std::int64_t ns) {
          return static_cast<double>(ns) / static_cast<double>(iterations);
        };
        state.counters["wall_ns"] = mean(parsing.wall_ns);
        state.counters["free_ns"] = mean(freeing.cpu_ns);
        state.counters["clock_ns"] = static_cast<double>(clock.cpu_ns);
      })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
