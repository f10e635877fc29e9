#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runner/format.hpp"

namespace tuk::runner {

// A format text and the place of the call that passed it. The place comes from the caller
// through the default arguments, so that a failure names the statement that issued it. (The
// builtins stand in for std::source_location, which clang 14 with libstdc++ lacks.)
struct Located {
  Located(const char* text, const char* file = __builtin_FILE(), int line = __builtin_LINE())
      : text(text), file(file), line(line) {}

  std::string_view text;
  const char* file;
  int line;
};

// A message that a check issued: the name of its source file (without folders), the line of
// the statement, and the text.
struct Message {
  std::string file;
  int line = 0;
  std::string text;
};

// What became of one run of a check.
struct Outcome {
  bool failed = false;
  std::vector<Message> messages;
  double seconds = 0;
};

class T;

// A named check: the operation receives the runner's handle for the run.
struct Check {
  std::string_view name;
  void (*run)(T&);
};

// Runs a check on a thread of its own and waits for it to end, normally or by a fatal failure.
// Any other exception that escapes the check ends the process.
Outcome runCheck(const Check& check);

// The handle a check is given for one run.
class T {
 public:
  T(const T&) = delete;
  T& operator=(const T&) = delete;

  // Records the formatted message, marks the check failed and ends it at once.
  template <typename... Args>
  [[noreturn]] void Fatalf(Located format, const Args&... args) {
    fail(format, Sprintf(format.text, {FormatArg(args)...}));
  }

 private:
  friend Outcome runCheck(const Check& check);
  struct Abort {};  // unwinds the check's thread up to runCheck

  explicit T(Outcome& outcome) : outcome_(outcome) {}
  [[noreturn]] void fail(const Located& where, std::string text);

  Outcome& outcome_;
};

}  // namespace tuk::runner
