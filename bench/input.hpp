#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bench {

// A whole file in memory, followed by kPadding zero bytes: parsers that read ahead in wide
// steps may read past the end, and the bytes are a terminating NUL for the ones that want one.
struct Input {
  static constexpr std::size_t kPadding = 64;

  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;

  const char* data() const { return bytes.get(); }
  std::string_view text() const { return {bytes.get(), size}; }

  // Reads path; throws std::runtime_error when it cannot.
  static Input Read(const std::string& path);
};

// The leaf count that make_data.py wrote beside a data file (fleet.leaves in the same folder),
// or nullopt when there is none.
std::optional<std::uint64_t> ExpectedLeaves(const std::string& data_file);

}  // namespace bench
