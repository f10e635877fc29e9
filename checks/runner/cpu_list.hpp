#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tuk::runner {

// The -test.cpu list: processor counts separated by commas, each a positive whole number;
// blanks around an entry and empty entries are ignored.
struct CpuList {
  std::size_t runs = 0;                // how many times the table is run: one per entry, at least 1
  std::optional<std::string> invalid;  // the first entry that is not a positive whole number
};

CpuList parseCpuList(std::string_view text);

}  // namespace tuk::runner
