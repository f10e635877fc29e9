#pragma once

#include <cstdint>

namespace bench {

// The process's peak resident memory in bytes (VmHWM of /proc/self/status), 0 when unknown.
std::int64_t PeakResident();

// Lowers the peak to the memory resident now, where the kernel allows it, so that the next
// PeakResident tells the peak of what runs in between.
void ResetPeakResident();

// Has the allocator serve every block from its heap and keep what is freed there for reuse,
// never giving memory back to the kernel. Without it, whether a loop of parse and free runs on
// warm memory depends on the sizes a library allocates: with glibc's defaults, large blocks are
// mapped and unmapped each time until a freed one raises the thresholds, and a heap whose top is
// free is trimmed; either way the next parse faults its pages in afresh.
void KeepFreedMemory();

}  // namespace bench
