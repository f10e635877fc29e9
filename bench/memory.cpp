#include "memory.hpp"

#include <malloc.h>

#include <climits>

#include <fstream>
#include <string>

namespace bench {

std::int64_t PeakResident() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;  // "N kB"
  return 0;
}

void ResetPeakResident() {
  // Writing 5 to clear_refs resets the peak (Linux 4.0 on).
  std::ofstream("/proc/self/clear_refs") << "5";
}

void KeepFreedMemory() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

}  // namespace bench
