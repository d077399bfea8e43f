#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/derived_data.h"
#include "glide/flight/flight_statistics.h"

// The stored forms of the calculation results. A decoder gives nothing unless the block has exactly its size and all
// its counts and values are possible.

namespace orvane {

constexpr std::size_t kDerivedBlockSize = 4984;
constexpr std::size_t kStatisticsBlockSize = 72768;

std::string EncodeDerivedData(const DerivedData& derived);
std::optional<DerivedData> DecodeDerivedData(std::string_view block);

std::string EncodeFlightFits(const FlightFits& fits);
std::optional<FlightFits> DecodeFlightFits(std::string_view block);

}  // namespace orvane
