#include "output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "commands.hpp"

namespace tuk::cli {

namespace {

int writeErrno = 0;  // the errno of the first failed write to standard output; 0 while none

}  // namespace

void holdStandardStreams() {
  constexpr int kModes[] = {O_WRONLY, O_RDONLY, O_RDONLY};
  // open takes the lowest free descriptor, which is fd since those below it are open by now.
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) open("/dev/null", kModes[fd]);
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

void put(std::FILE* to, std::string_view text) {
  if (to == stdout && writeErrno != 0) return;
  if (std::fwrite(text.data(), 1, text.size(), to) < text.size() && to == stdout) {
    writeErrno = errno;
  }
}

int finishOutput(int status) {
  if (std::fclose(stdout) != 0 && writeErrno == 0) writeErrno = errno;
  if (writeErrno == 0) return status;
  std::fprintf(stderr, "tuk: write error: %s\n", std::strerror(writeErrno));
  return kTrouble;
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(std::size_t(n));
  }
  return true;
}

}  // namespace tuk::cli
