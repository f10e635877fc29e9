#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tuk::cli {

// A file read to be rewritten: its bytes, and what it was when it was read.
struct Original {
  std::string text;
  struct stat seen {};
  // The file, kept open with the rewriters' lock on it (see readToRewrite); null when the text
  // was read only to be printed.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> handle{nullptr, std::fclose};
};

// Reads the file at path (not standard input) to rewrite it. Only a regular file is read; for
// anything else (a FIFO, a device, which could block or never end) writes "tuk: cannot write
// FILE: not a regular file". Before it reads, it takes an exclusive advisory lock (flock) on the
// file, waiting for any other tuk that rewrites the same file to finish, and holds it for as
// long as the Original lives: so two tuk commands that rewrite one file take turns, and the
// second reads what the first wrote. On failure reports it and returns nothing.
std::optional<Original> readToRewrite(std::string_view file);

// Reads a file to print what a command makes of it, or with rewriting, as readToRewrite does
// (only "-" for standard input when not rewriting). On failure reports it and returns nothing.
std::optional<Original> readOriginal(std::string_view file, bool rewriting);

// Replaces the content of file, read as original, with text, all at once: writes a new file
// beside the one the path leads to (through symbolic links, which stay) and renames it over
// it. The new file takes the old one's owner and group as far as the process may give them,
// its extended attributes, and its permission bits, but not the set-user-ID and set-group-ID
// bits when its owner or group could not be kept. Nothing is written, and the failure is
// reported as "tuk: cannot write FILE: REASON", for a file that may not be written, that has
// other hard links (a new file would break them), or that is no longer the file that was read
// (another inode, size or modification time) when the new one is ready. On SIGHUP, SIGINT or
// SIGTERM the new file is removed before the tool dies of the signal. On failure the old file
// is left as it was and no new one remains.
bool rewrite(std::string_view file, const Original& original, std::string_view text);

}  // namespace tuk::cli
