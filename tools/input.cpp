/*
 * Reads a whole file or standard input into memory as raw bytes, and reports a failure as one line
 * on standard error. The reason comes from errno, so nothing may change errno between the failing
 * call and reportUnreadable.
 */
#include "input.hpp"

#include <cerrno>
#include <cstring>
#include <memory>

#include "output.hpp"
#include "terminal_text.hpp"

namespace tuk::cli {

void reportCannot(std::string_view action, std::string_view path, std::string_view reason) {
  std::string message = "tuk: cannot ";
  message += action;
  message += ' ';
  appendTerminalSafe(message, path);
  message += ": ";
  message += reason;
  message += '\n';
  put(stderr, message);
}

void reportUnreadable(std::string_view path) {
  reportCannot("read", path, std::strerror(errno));
}

std::optional<std::string> readInput(std::string_view path) {
  if (path == "-") return readAll(stdin, path);
  // The file is closed on each way out, and unique_ptr does not call fclose for null; stdin is
  // passed on bare and stays open.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(
      std::fopen(std::string(path).c_str(), "rb"), std::fclose);
  if (!f) {
    reportUnreadable(path);
    return std::nullopt;
  }
  return readAll(f.get(), path);
}

std::optional<std::string> readAll(std::FILE* f, std::string_view path) {
  std::string data;
  char buf[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(buf, 1, sizeof buf, f);
    data.append(buf, n);
    // A short count means the end or an error, which ferror tells apart. A file of exactly 65536
    // bytes takes a second read, of 0 bytes.
    if (n < sizeof buf) break;
  }
  if (std::ferror(f)) {
    reportUnreadable(path);
    return std::nullopt;
  }
  return data;
}

}  // namespace tuk::cli
