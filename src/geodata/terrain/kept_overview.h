#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixels.h"

namespace orvane {

/// Finding the overview of a terrain file means decoding all of it, which takes seconds on a slow unit. So it is kept
/// in a file of its own, and used again while the terrain file is the same, byte for byte. The tool that makes a map
/// can put one beside the terrain (OverviewBeside), so that even the first start need not decode it; this program
/// keeps one in the data folder for a terrain that came without.
struct OverviewKey {
  std::uint32_t Checksum = 0;  ///< CRC-32 of the terrain file.
  std::uint64_t FileSize = 0;
  Size Image;      ///< In pixels.
  int Format = 0;  ///< How the overview was made: TerrainTileCache::kOverviewFormat.
};

/// Where the tool that made a terrain file puts its overview: "alps.ovm/terrain.jp2" has "alps.ovm/terrain.overview".
/// Empty for a file whose name does not end in ".jp2".
std::string OverviewBeside(std::string_view terrain);

/// A plain file or a member of an archive. Nothing when it is missing or damaged, or was made for another key or
/// another number of samples.
std::optional<std::vector<std::int16_t>> ReadKeptOverview(std::string_view path, const OverviewKey& key,
                                                          std::size_t samples);
std::string EncodeKeptOverview(const OverviewKey& key, std::span<const std::int16_t> samples);
/// Replaces the file whole. False when it cannot be written; the terrain is then only slower to open next time.
bool WriteKeptOverview(std::string_view path, const OverviewKey& key, std::span<const std::int16_t> samples);

}  // namespace orvane
