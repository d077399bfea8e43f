#include "platform/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/files.h"

namespace orvane {

std::uint64_t GetFreeMemory() {
  // The kernel's estimate includes the caches that it would give up, which the count of free pages does not.
  constexpr char kLabel[] = "MemAvailable:";
  char summary[512] = {};
  if (auto file = File::Open("/proc/meminfo")) file->Read(summary, sizeof summary - 1);
  if (const char* line = std::strstr(summary, kLabel))
    return std::strtoull(line + std::strlen(kLabel), nullptr, 10) * 1024;
  return static_cast<std::uint64_t>(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
}

void CompactHeap() { malloc_trim(0); }

}  // namespace orvane
