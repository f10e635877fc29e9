/*
 * Runs a helper thread that sleeps on a condition variable until the deadline or the destructor's
 * signal, whichever comes first. At the deadline it writes the message and ends the process; a
 * signal makes it return quietly. The destructor joins it, so err, held by reference, must live
 * until then.
 */
#include "runner/watchdog.hpp"

#include <cstdlib>

#include "runner/duration.hpp"

namespace tuk::runner {

Watchdog::Watchdog(std::chrono::nanoseconds limit, std::ostream& err) {
  if (limit <= std::chrono::nanoseconds(0)) return;
  using Clock = std::chrono::steady_clock;
  Clock::time_point now = Clock::now();
  // A limit beyond the clock's range never passes.
  Clock::time_point deadline = limit < Clock::time_point::max() - now
                                   ? now + std::chrono::duration_cast<Clock::duration>(limit)
                                   : Clock::time_point::max();
  thread_ = std::thread([this, limit, deadline, &err] {
    std::unique_lock lock(mutex_);
    // With the predicate, a stop set before this wait begins is still seen, and a spurious wakeup
    // does not end the wait.
    if (stop_.wait_until(lock, deadline, [this] { return stopped_; })) return;
    err << "panic: test timed out after " << formatDuration(limit) << '\n';
    err.flush();
    // _Exit runs no destructors and flushes no streams, so a check still stuck in another thread
    // cannot delay the end, and err has to be flushed by hand first.
    std::_Exit(2);
  });
}

Watchdog::~Watchdog() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stop_.notify_one();
  thread_.join();
}

}  // namespace tuk::runner
