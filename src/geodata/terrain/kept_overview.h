#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/pixels.h"

namespace orvane {

/// Finding the overview of a terrain file means decoding all of it, which takes seconds on a slow unit. So it is kept
/// in a file of its own, and used again while the terrain file is the same, byte for byte.
struct OverviewKey {
  std::uint32_t Checksum = 0;  ///< CRC-32 of the terrain file.
  std::uint64_t FileSize = 0;
  Size Image;      ///< In pixels.
  int Format = 0;  ///< How the overview was made: TerrainTileCache::kOverviewFormat.
};

/// Nothing when the file is missing or damaged, or was kept for another key or another number of samples.
std::optional<std::vector<std::int16_t>> ReadKeptOverview(std::string_view path, const OverviewKey& key,
                                                          std::size_t samples);
/// Replaces the file whole. False when it cannot be written; the terrain is then only slower to open next time.
bool WriteKeptOverview(std::string_view path, const OverviewKey& key, std::span<const std::int16_t> samples);

}  // namespace orvane
