#pragma once

#include <array>
#include <string_view>

#include "core/settings.h"

namespace orvane {

/// By class number, before translation.
inline constexpr std::array<std::string_view, Settings::kAirspaceClasses> kAirspaceClassCaptions{
    "Other",   "Restricted areas", "Prohibited areas", "Danger areas", "Class A", "Class B",
    "Class C", "Class D",          "No gliders",       "CTR",          "Wave",    "AAT",
    "Class E", "Class F",
};

}  // namespace orvane
