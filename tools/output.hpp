#pragma once

#include <cstdio>
#include <string_view>

namespace tuk::cli {

// Readies the standard streams; call before anything else. A descriptor among 0, 1 and 2 that
// is closed gets /dev/null opened the wrong way round (for writing on 0, for reading on 1 and
// 2): it stays taken, so no file the tool opens can land on it, and using it fails as it would
// on a closed descriptor. Standard output is left unbuffered: the tool builds its output in
// large pieces itself, so each put is a write of its own and a failure shows at once.
void holdStandardStreams();

// Writes text as it stands. The first failure to write standard output is remembered and
// nothing more is written there, so that what does come out has no hole in it.
void put(std::FILE* to, std::string_view text);

// Writes all of text to fd, again after a signal broke a write off; false, with errno set, when a
// write fails.
bool writeAll(int fd, std::string_view text);

// Closes standard output and returns status; but when a write to it failed, or the close does,
// writes "tuk: write error: REASON" to standard error and returns kTrouble.
int finishOutput(int status);

}  // namespace tuk::cli
