#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "glide/contest/contest_trace.h"

namespace orvane {

/// The contest's block of the persist file.
std::string EncodeContestBlock(const ContestState& state);
/// Nothing unless the block is whole and all its values are possible.
std::optional<ContestState> DecodeContestBlock(std::string_view block);

}  // namespace orvane
