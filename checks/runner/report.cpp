/*
 * Writes the lines that tell how each check went. reportResult gives the status line and sends
 * each message through decorate, which indents its further lines.
 */
#include "runner/report.hpp"

#include <cstdio>

namespace tuk::runner {

void reportRun(std::ostream& out, std::string_view name) {
  out << "=== RUN   " << name << '\n';
  // Flushed before the check starts, so the name has been passed on even if the process ends
  // during the check.
  out.flush();
}

void reportResult(std::ostream& out, std::string_view name, const Outcome& outcome) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2fs", outcome.seconds);
  out << "--- " << (outcome.failed ? "FAIL" : "PASS") << ": " << name << " (" << seconds << ")\n";
  for (const Message& m : outcome.messages)
    out << decorate(m);
  out.flush();
}

std::string decorate(const Message& message) {
  std::string_view text = message.text;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::string out = "\t" + message.file + ":" + std::to_string(message.line) + ": ";
  for (std::size_t nl; (nl = text.find('\n')) != std::string_view::npos;) {
    out.append(text.substr(0, nl)).append("\n\t\t");
    // Removing nl + 1 characters takes the newline too, so empty lines also advance.
    text.remove_prefix(nl + 1);
  }
  return out.append(text) + "\n";
}

}  // namespace tuk::runner
