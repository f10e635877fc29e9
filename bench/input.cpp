/*
 * Loads a file's text into a zero-padded buffer and looks up the leaf count expected of its parse.
 */
#include "input.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bench {

Input Input::Read(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  Input in;
  // A negative size marks a failure, so that the file is closed before the throw below.
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  if (size >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {
    in.size = static_cast<std::size_t>(size);
    // A 100-byte file gets 164 bytes: fread fills the first 100, the rest stay zero.
    in.bytes = std::make_unique<char[]>(in.size + kPadding);  // zero-filled
    if (std::fread(in.bytes.get(), 1, in.size, f) != in.size) size = -1;
  }
  std::fclose(f);
  if (size < 0) throw std::runtime_error("cannot read " + path);
  return in;
}

std::optional<std::uint64_t> ExpectedLeaves(const std::string& data_file) {
  // A missing file and one that doesn't start with a number both end in nullopt.
  std::ifstream file(std::filesystem::path(data_file).replace_filename("fleet.leaves"));
  std::uint64_t n = 0;
  if (file >> n) return n;
  return std::nullopt;
}

}  // namespace bench
