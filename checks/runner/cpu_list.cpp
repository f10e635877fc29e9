/*
 * Counts the entries of a comma-separated list, trimming and validating each one; only their
 * number is kept, not their values.
 */
#include "runner/cpu_list.hpp"

#include <algorithm>
#include <charconv>

namespace tuk::runner {
namespace {

std::string_view trimBlanks(std::string_view s) {
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  return s;
}

bool isPositiveWhole(std::string_view s) {
  int n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text must be consumed: "4x" stops early and is refused, and "0" fails the last test.
  return ec == std::errc() && end == s.data() + s.size() && n > 0;
}

}  // namespace

CpuList parseCpuList(std::string_view text) {
  CpuList list;
  while (true) {
    std::size_t comma = text.find(',');
    std::string_view entry = trimBlanks(text.substr(0, comma));
    if (!entry.empty()) {
      if (!isPositiveWhole(entry)) return CpuList{0, std::string(entry)};
      ++list.runs;
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // An empty list still means one run, while "1,,4" has given 2 by here.
  list.runs = std::max<std::size_t>(list.runs, 1);
  return list;
}

}  // namespace tuk::runner
