#pragma once

#include <string>
#include <string_view>

#include "glide/airspace/airspace.h"

namespace orvane {

class Translation;
class Units;

/// What to show for a top that AirspaceLimit::IsUnlimited, before translation.
inline constexpr std::string_view kUnlimitedTopText = "UNL";

struct AirspaceDetails {
  std::string ClassName;
  std::string Text;  ///< Three lines, each ending in CR LF: class and name, top, base.
};

AirspaceDetails FormatAirspaceDetails(const Airspace& airspace, const Units& units, const Translation& translation);

}  // namespace orvane
