#pragma once

#include <string_view>

namespace orvane {

// For the task point dialog and the configuration. A setting is the index of its choice.
inline constexpr std::string_view kGateChoices[] = {"Cylinder", "Line", "FAI Sector"};
inline constexpr std::string_view kSectorChoices[] = {"Cylinder", "FAI Sector", "DAe 0.5/10"};
inline constexpr std::string_view kAdvanceChoices[] = {"Manual", "Auto", "Arm", "Arm start"};

}  // namespace orvane
