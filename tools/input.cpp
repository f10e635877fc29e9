#include "input.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "output.hpp"
#include "terminal_text.hpp"

namespace tuk::cli {

std::optional<std::string> readInput(std::string_view path) {
  auto failure = [path] {
    const char* reason = std::strerror(errno);
    std::string message = "tuk: cannot read ";
    appendTerminalSafe(message, path);
    message += ": ";
    message += reason;
    message += '\n';
    put(stderr, message);
    return std::nullopt;
  };
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> owned(nullptr, std::fclose);
  std::FILE* f = stdin;
  if (path != "-") {
    owned.reset(std::fopen(std::string(path).c_str(), "rb"));
    f = owned.get();
    if (!f) return failure();
  }
  std::string data;
  char buf[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(buf, 1, sizeof buf, f);
    data.append(buf, n);
    if (n < sizeof buf) break;
  }
  if (std::ferror(f)) return failure();
  return data;
}

}  // namespace tuk::cli
