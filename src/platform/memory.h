#pragma once

#include <cstdint>

namespace orvane {

/// The bytes of physical memory that can be had without swapping.
std::uint64_t GetFreeMemory();

/// Hands unused heap back to the system.
void CompactHeap();

}  // namespace orvane
