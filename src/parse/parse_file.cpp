/*
 * Reads a whole file into memory, unchanged, and hands the text to Parse, turning a failed open or
 * read, or exhausted memory, into an error result.
 */
#include "tuk/parse_file.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "parse/out_of_memory.hpp"

namespace tuk {

ParseResult ParseFile(const std::filesystem::path& path) try {
  auto failure = [&path] {
    std::string message = "cannot read ";
    message += path.string();
    message += ": ";
    message += std::generic_category().message(errno);  // strerror's text, thread-safe
    ParseResult r;
    r.err = Error{std::move(message), 0, 0, {}, {}};
    return r;
  };
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"),
                                                          std::fclose);
  if (!f) return failure();
  std::string text;
  char buf[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(buf, 1, sizeof buf, f.get());
    text.append(buf, n);
    // A short count means the end of the file or a read error, which ferror tells apart after the
    // loop; a file of exactly 65536 bytes takes a second, empty read.
    if (n < sizeof buf) break;
  }
  if (std::ferror(f.get())) return failure();
  return Parse(text);
} catch (const std::bad_alloc&) {
  return outOfMemory();
} catch (const std::length_error&) {
  return outOfMemory();
}

}  // namespace tuk
