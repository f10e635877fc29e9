#pragma once

#include <time.h>

#include <chrono>
#include <cstdint>

namespace bench {

// A moment by two clocks: the wall clock, and the processor time that this thread has used.
// Parsing runs on one thread, so the thread's time is the work itself, and on a busy machine it
// leaves out the time that other processes hold the cores. Page faults count in both.
struct Stamp {
  std::int64_t wall_ns = 0;
  std::int64_t cpu_ns = 0;

  static Stamp Now() {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count(),
            std::int64_t{cpu.tv_sec} * 1'000'000'000 + cpu.tv_nsec};
  }

  friend Stamp operator-(Stamp a, Stamp b) { return {a.wall_ns - b.wall_ns, a.cpu_ns - b.cpu_ns}; }
  Stamp& operator+=(Stamp d) {
    wall_ns += d.wall_ns;
    cpu_ns += d.cpu_ns;
    return *this;
  }
};

}  // namespace bench
