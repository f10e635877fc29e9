#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>

#include "commands.hpp"
#include "lsp/server.hpp"
#include "output.hpp"

namespace tuk::cli {

namespace {

// How long the input must stay idle before the diagnostics of changed documents are published:
// long enough that typing does not parse at every key, short enough to feel immediate.
constexpr int kIdleMilliseconds = 200;

// Serves the protocol on standard input and output until exit comes, the input ends or the
// output cannot be written.
int serve(const Arguments&) {
  // A client that goes away closes the pipe: a failed write ends the server, not SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  int writeErrno = 0;
  lsp::Server server([&](std::string message) {
    if (writeErrno == 0 && !writeAll(STDOUT_FILENO, message)) writeErrno = errno;
  });
  static char buffer[1 << 16];
  while (!server.exited() && writeErrno == 0) {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
    const int ready = ::poll(&input, 1, server.wantsFlush() ? kIdleMilliseconds : -1);
    if (ready == 0) {
      server.flush();
      continue;
    }
    ssize_t n = ready < 0 ? -1 : ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;  // the input ended, or cannot be read
    server.feed(std::string_view(buffer, std::size_t(n)));
  }
  if (writeErrno != 0) {
    put(stderr, "tuk: write error: " + std::string(std::strerror(writeErrno)) + "\n");
    return kTrouble;
  }
  if (server.exited()) return server.exitStatus();
  // The input ended without exit: the client is gone.
  server.flush();
  return kFailed;
}

}  // namespace

const Command kLspCommand{
    .syntax =
        {
            .name = "lsp",
            .options = {},
            .operands = "",
            .minOperands = 0,
            .maxOperands = 0,
            .countProblem = "takes no operands",
            .about =
                "Runs a language server for tuk files, speaking the Language Server Protocol\n"
                "on standard input and output, for editors to start. It publishes each open\n"
                "document's syntax error or warnings once the input has been idle for 200 ms,\n"
                "and formats documents, outlines them, folds them, extends selections and\n"
                "shows what a key or value is on hover. Exit status 0 after shutdown and\n"
                "exit, 1 when exit comes without shutdown or the input ends without exit.\n",
        },
    .run = serve,
};

}  // namespace tuk::cli
