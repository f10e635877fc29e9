#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tuk::checks {

// The bytes of a fixture, or the error that kept them from being read.
struct Fixture {
  std::string data;
  std::optional<std::string> err;  // e.g. "open test-fixtures/x.tuk: no such file or directory"
};

// Reads the whole fixture file name from ./test-fixtures under the working directory.
Fixture readFixture(std::string_view name);

}  // namespace tuk::checks
