/*
 * Collects a file's bytes in 64 KiB pieces, through a handle that is closed on each way out.
 */
#include "read_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tuk::cli {

std::optional<std::string> readFile(const std::filesystem::path& path, std::string& reason) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"),
                                                          std::fclose);
  if (!f) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
    text.append(buffer, n);
  // fread gives 0 at the end and on an error alike; after an error the partial text is dropped,
  // while an empty file gives an empty string.
  if (std::ferror(f.get())) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  return text;
}

}  // namespace tuk::cli
