/*
 * Reads a fixture into memory with POSIX calls and reports trouble as text in the result, so a
 * caller tests err before it uses data.
 */
#include "fixture.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tuk::checks {
namespace {

// "op path: reason", the reason as the system states it but starting in lower case.
std::string failure(std::string_view op, const std::string& path, int error) {
  std::string reason = std::strerror(error);
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] += 'a' - 'A';
  return std::string(op) + " " + path + ": " + reason;
}

}  // namespace

Fixture readFixture(std::string_view name) {
  // Normalising drops the leading "./", which is why error texts show the path from test-fixtures/
  // on.
  std::string path = (std::filesystem::path("./test-fixtures") / name).lexically_normal();
  Fixture f;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    f.err = failure("open", path, errno);
    return f;
  }
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) f.err = failure("read", path, errno);
    if (n <= 0) break;
    f.data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // A read that fails midway discards what was gathered, so data and err are never both filled.
  if (f.err) f.data.clear();
  return f;
}

}  // namespace tuk::checks
