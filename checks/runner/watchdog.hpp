#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <thread>

namespace tuk::runner {

// Ends the process when a time limit passes before the watchdog is destroyed: writes
// "panic: test timed out after LIMIT" on err and exits with status 2. A limit that is not
// positive sets no watch.
class Watchdog {
 public:
  Watchdog(std::chrono::nanoseconds limit, std::ostream& err);
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  ~Watchdog();

 private:
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopped_ = false;
  std::thread thread_;
};

}  // namespace tuk::runner
