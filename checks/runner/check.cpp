/*
 * Gives each check a thread and turns a fatal failure into a recorded Outcome: T::fail stores the
 * message, then throws Abort, which runCheck's thread catches.
 */
#include "runner/check.hpp"

#include <chrono>
#include <thread>

namespace tuk::runner {

Outcome runCheck(const Check& check) {
  Outcome outcome;
  auto start = std::chrono::steady_clock::now();
  std::thread thread([&] {
    T t(outcome);
    try {
      check.run(t);
    } catch (const T::Abort&) {
      // The check failed fatally; its message is already recorded.
    }
  });
  // The check's thread writes outcome through t, so it is read only after the join.
  thread.join();
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return outcome;
}

void T::fail(const Located& where, std::string text) {
  std::string_view file = where.file;
  file = file.substr(file.find_last_of('/') + 1);
  outcome_.messages.push_back(Message{std::string(file), where.line, std::move(text)});
  outcome_.failed = true;
  throw Abort{};
}

}  // namespace tuk::runner
