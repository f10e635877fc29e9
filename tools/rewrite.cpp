#include "rewrite.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "input.hpp"
#include "output.hpp"
#include "terminal_text.hpp"

namespace tuk::cli {

namespace {

// Writes "tuk: cannot write FILE: REASON" and returns false.
bool cannotWrite(std::string_view file, std::string_view reason) {
  reportCannot("write", file, reason);
  return false;
}

// The new file being written, which a signal that ends the tool removes; null while there is
// none. It changes only while the signals wait (see SignalsHeld).
const char* volatile pendingTemp = nullptr;

constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM};

sigset_t signalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : kSignals)
    sigaddset(&set, sig);
  return set;
}

extern "C" void removeTempAndDie(int sig) {
  if (const char* temp = pendingTemp) ::unlink(temp);
  std::signal(sig, SIG_DFL);
  std::raise(sig);  // delivered once the handler returns, the signal no longer blocked
}

// Makes the signals remove the pending new file, once; a signal that was ignored stays so.
void catchSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  struct sigaction action {};
  action.sa_handler = removeTempAndDie;
  action.sa_mask = signalSet();
  for (const int sig : kSignals) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) {
      ::sigaction(sig, &action, nullptr);
    }
  }
}

// While one lives, the signals wait, so that the new file and pendingTemp change together.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t set = signalSet();
    ::sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// The value of the extended attribute name of the file at path (through fd when it is not -1),
// or nothing with errno set.
std::optional<std::string> attribute(const char* path, int fd, const char* name) {
  for (;;) {
    const ssize_t size =
        fd >= 0 ? ::fgetxattr(fd, name, nullptr, 0) : ::getxattr(path, name, nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(std::size_t(size), '\0');
    const ssize_t got = fd >= 0 ? ::fgetxattr(fd, name, value.data(), value.size())
                                : ::getxattr(path, name, value.data(), value.size());
    if (got >= 0) {
      value.resize(std::size_t(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;  // ERANGE: it grew in between
  }
}

// Gives the new file fd every extended attribute of the file at path, and returns an empty
// text; or returns why one could not be given. An attribute the new file already has with the
// same value (a security label the folder gave it) is left alone.
std::string keepAttributes(const char* path, int fd) {
  std::string names;
  for (;;) {
    const ssize_t size = ::listxattr(path, nullptr, 0);
    if (size < 0) return errno == ENOTSUP ? std::string() : std::strerror(errno);
    names.assign(std::size_t(size), '\0');
    const ssize_t got = ::listxattr(path, names.data(), names.size());
    if (got >= 0) {
      names.resize(std::size_t(got));
      break;
    }
    if (errno != ERANGE) return std::strerror(errno);
  }
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const char* name = names.c_str() + at;
    const auto value = attribute(path, -1, name);
    if (!value) {
      if (errno == ENODATA) continue;  // removed since it was listed
    } else if (attribute(nullptr, fd, name) == value ||
               ::fsetxattr(fd, name, value->data(), value->size(), 0) == 0) {
      continue;
    }
    std::string reason = "cannot keep extended attribute ";
    appendTerminalSafe(reason, name);
    reason += ": ";
    reason += std::strerror(errno);
    return reason;
  }
  return {};
}

// Fills the new file fd to stand for the old one at path, as it was seen: its text, owner and
// group, extended attributes and mode, on disk. Returns an empty text, or why it failed.
std::string fill(int fd, const char* path, const struct stat& seen, std::string_view text) {
  if (!writeAll(fd, text)) return std::strerror(errno);
  // Taking the owner needs privilege; a group the process is in may be given all the same.
  if (::fchown(fd, seen.st_uid, seen.st_gid) != 0) (void)::fchown(fd, uid_t(-1), seen.st_gid);
  struct stat now;
  if (::fstat(fd, &now) != 0) return std::strerror(errno);
  mode_t mode = seen.st_mode & 07777;
  if (now.st_uid != seen.st_uid || now.st_gid != seen.st_gid) mode &= ~mode_t(S_ISUID | S_ISGID);
  if (std::string reason = keepAttributes(path, fd); !reason.empty()) return reason;
  // The mode comes after the owner, whose change can clear the set-ID bits, and after an access
  // list, which sets the group bits.
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) return std::strerror(errno);
  return {};
}

// Takes the rewriters' exclusive lock on the open file fd, waiting while another holds it.
bool lock(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

std::optional<Original> readToRewrite(std::string_view file) {
  const std::string path(file);
  Original original;
  for (;;) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer; a regular file ignores it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    original.handle.reset(fd < 0 ? nullptr : ::fdopen(fd, "rb"));
    if (!original.handle || ::fstat(fd, &original.seen) != 0) {
      reportUnreadable(file);
      if (fd >= 0 && !original.handle) ::close(fd);
      return std::nullopt;
    }
    if (!S_ISREG(original.seen.st_mode)) {
      cannotWrite(file, "not a regular file");
      return std::nullopt;
    }
    if (!lock(fd)) {
      cannotWrite(file, std::string("cannot lock it: ") + std::strerror(errno));
      return std::nullopt;
    }
    // The tuk that held the lock may have put a new file at the path meanwhile: the lock on
    // the old one guards nothing then, so take the new one's.
    struct stat atPath;
    if (::stat(path.c_str(), &atPath) != 0) {
      reportUnreadable(file);
      return std::nullopt;
    }
    if (atPath.st_dev == original.seen.st_dev && atPath.st_ino == original.seen.st_ino) break;
  }
  // What the file is now, after the wait, is what a rewrite must find unchanged.
  if (::fstat(::fileno(original.handle.get()), &original.seen) != 0) {
    reportUnreadable(file);
    return std::nullopt;
  }
  auto text = readAll(original.handle.get(), file);
  if (!text) return std::nullopt;
  original.text = std::move(*text);
  return original;
}

std::optional<Original> readOriginal(std::string_view file, bool rewriting) {
  if (rewriting) return readToRewrite(file);
  std::optional<std::string> text = readInput(file);
  if (!text) return std::nullopt;
  std::optional<Original> original(std::in_place);
  original->text = std::move(*text);
  return original;
}

bool rewrite(std::string_view file, const Original& original, std::string_view text) {
  const std::string path(file);
  const std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr),
                                                           std::free);
  if (!target || ::access(target.get(), W_OK) != 0) return cannotWrite(file, std::strerror(errno));
  if (original.seen.st_nlink > 1) {
    return cannotWrite(file, "it has other hard links, which a new file would break");
  }
  catchSignals();
  const std::string_view real = target.get();
  std::string temp(real.substr(0, real.rfind('/') + 1));
  temp += ".tuk-fmt-XXXXXX";
  int fd = -1;
  {
    const SignalsHeld held;
    fd = ::mkstemp(temp.data());
    if (fd >= 0) pendingTemp = temp.c_str();
  }
  if (fd < 0) return cannotWrite(file, std::strerror(errno));
  std::string reason = fill(fd, target.get(), original.seen, text);
  if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
  const SignalsHeld held;
  struct stat now;
  if (reason.empty() && (::stat(target.get(), &now) != 0 || !sameFile(now, original.seen))) {
    reason = "it changed since it was read";
  }
  if (reason.empty() && ::rename(temp.c_str(), target.get()) != 0) reason = std::strerror(errno);
  if (!reason.empty()) ::unlink(temp.c_str());
  pendingTemp = nullptr;
  return reason.empty() || cannotWrite(file, reason);
}

}  // namespace tuk::cli
