/*
 * Carries one box's texts, unit and colour choice; the equality covers all five members, so an
 * unchanged box can be told.
 */
#pragma once

#include <string>

#include "core/units.h"

namespace orvane {

enum class ValueColour { NoValue, Normal, Warning, Reachable };

/// What one infobox says.
struct InfoBoxContent {
  std::string Title{};
  std::string Value{};
  Unit ValueUnit = Unit::None;
  ValueColour Colour = ValueColour::Normal;
  std::string Comment{};

  bool operator==(const InfoBoxContent&) const = default;
};

}  // namespace orvane
