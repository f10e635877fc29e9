#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tuk::edit {

// The parts joined, in one allocation.
inline std::string concat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view p : parts)
    size += p.size();
  std::string out;
  out.reserve(size);
  for (const std::string_view p : parts)
    out += p;
  return out;
}

}  // namespace tuk::edit
