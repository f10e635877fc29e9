#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// What a timed interval costs with nothing in it: the end of one Now and the start of the next,
// the median of n empty intervals. Reading this thread's processor time is a system call, some
// hundreds of nanoseconds on a virtual machine: nothing beside a parse of milliseconds, but a
// share of one of microseconds, so the timings take it off. Its first call also binds the clocks'
// functions, which would otherwise fall into the first interval timed.
inline Stamp EmptyInterval(int n) {
  std::vector<std::int64_t> wall(static_cast<std::size_t>(n)), cpu(wall.size());
  for (std::size_t i = 0; i < wall.size(); ++i) {
    const Stamp a = Stamp::Now();
    const Stamp d = Stamp::Now() - a;
    wall[i] = d.wall_ns;
    cpu[i] = d.cpu_ns;
  }
  const auto median = [](std::vector<std::int64_t>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  return {median(wall), median(cpu)};
}

// An interval less the cost of timing it (EmptyInterval), not below 0.
inline Stamp Less(Stamp d, Stamp cost) {
  return {std::max<std::int64_t>(d.wall_ns - cost.wall_ns, 0),
          std::max<std::int64_t>(d.cpu_ns - cost.cpu_ns, 0)};
}

}  // namespace bench
