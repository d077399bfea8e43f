#pragma once

#include <optional>

#include "core/archive.h"
#include "maps/raster_files.h"
#include "support/field_data.h"

namespace orvane {

/// A square degree of real mountains, with its voids of -32768. Nothing without the field data.
inline std::optional<RasterData> ReadPyrenees() {
  constexpr int kSide = 1201;
  constexpr double kStep = 1.0 / (kSide - 1);
  const auto path = FieldDataPath("terrain/N42E001.hgt.zip/N42E001.hgt");
  const auto bytes = path ? ReadArchiveFile(*path) : std::nullopt;
  if (!bytes) return std::nullopt;

  // The source's samples lie on the whole degrees, so its outer cells reach half a step beyond.
  RasterData data{{{1 - kStep / 2, 42 - kStep / 2, 2 + kStep / 2, 43 + kStep / 2}, kStep, kSide, kSide}};
  for (std::size_t at = 0; at < bytes->size(); at += 2) {
    data.Samples.push_back(static_cast<std::int16_t>((*bytes)[at] << 8 | static_cast<std::uint8_t>((*bytes)[at + 1])));
  }
  return data;
}

}  // namespace orvane
